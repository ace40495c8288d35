// Fuzz target of the preference file's decoders: the snapshot and the journal (see
// FilePreferenceStore.h for the format). Random bytes rarely pass a CRC-32, so the first byte picks
// what the input is and whether its checksums are made right first:
//   0  the rest as a snapshot, and as a journal replayed on an empty table, as they are;
//   1  the rest as a snapshot whose checksum (its last four bytes) is made right;
//   2  the rest as a journal whose header and records have their checksums made right (records
//      found by their length fields), replayed on an empty table.
// A snapshot that decodes must encode back to a snapshot that decodes to the same table; a
// difference aborts as a finding, like a crash. Run it with `scripts/fuzz SECONDS prefs`.
#include "engine/prefs/PreferenceCodec.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

namespace {

uint32_t U32(const std::string& b, std::size_t at) {
    uint32_t v = 0;
    for (int i = 3; i >= 0; --i)
        v = v << 8 | static_cast<uint8_t>(b[at + static_cast<std::size_t>(i)]);
    return v;
}

void PutCrc(std::string& b, std::size_t from, std::size_t to) {
    const uint32_t crc = engine::PreferenceCodec::Crc32(std::string_view(b).substr(from, to - from));
    for (int i = 0; i < 4; ++i)
        b[to + static_cast<std::size_t>(i)] = static_cast<char>((crc >> (8 * i)) & 0xFF);
}

void FixJournal(std::string& b) {
    const std::size_t header = engine::PreferenceCodec::kJournalHeaderSize;
    if (b.size() < header)
        return;
    PutCrc(b, 0, header - 4);
    std::size_t at = header;
    while (b.size() - at >= 16) {
        const std::size_t payload = U32(b, at);
        if (payload > b.size() - at - 16)
            return;
        PutCrc(b, at, at + 12 + payload);
        at += 16 + payload;
    }
}

void CheckRoundTrip(const engine::PreferenceCodec::Snapshot& snapshot) {
    if (!snapshot.ok)
        return;
    const std::string again = engine::PreferenceCodec::EncodeSnapshot(snapshot.table, snapshot.generation);
    const engine::PreferenceCodec::Snapshot back = engine::PreferenceCodec::DecodeSnapshot(again);
    if (!back.ok || back.generation != snapshot.generation ||
        engine::PreferenceCodec::EncodeSnapshot(back.table, back.generation) != again)
        std::abort();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
    if (size == 0)
        return 0;
    std::string bytes(reinterpret_cast<const char*>(data) + 1, size - 1);
    const int mode = data[0] % 3;
    if (mode == 1 && bytes.size() >= 4)
        PutCrc(bytes, 0, bytes.size() - 4);
    if (mode == 2)
        FixJournal(bytes);
    if (mode != 2)
        CheckRoundTrip(engine::PreferenceCodec::DecodeSnapshot(bytes));
    if (mode != 1) {
        const engine::PreferenceCodec::JournalHeader header =
            engine::PreferenceCodec::DecodeJournalHeader(bytes);
        if (header.ok) {
            engine::PreferenceTable table;
            engine::PreferenceCodec::ReplayJournal(bytes, table);
        }
    }
    return 0;
}
