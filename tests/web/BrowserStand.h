#pragma once
// Stands in for the browser under node: a window.localStorage held in a JS object (which can be
// made to refuse writes, as a full storage does), navigator.locks (Web Locks that answer at once,
// with "another tab" to hold a name), and a fetch() that records what is asked for and never answers.
#include <string>

namespace web_test {

void InstallBrowserStand(); // again: the same stand, its storage kept
void ClearStorage();
void RefuseWrites(bool refuse);
void OtherTabHoldsLock(const std::string& name, bool holds); // leaving grants a waiting request
void ForgetLocks(); // no lock held or asked for: the next store is the first tab again
void SetStored(const std::string& key, const std::string& value);
std::string Stored(const std::string& key); // "<absent>" when there is no such key
int FetchCount();
std::string LastFetched();

} // namespace web_test
