#pragma once
// Byte layout of the preference files (see FilePreferenceStore.h for the format): encodes and
// decodes snapshots, the journal header and journal records, all little-endian and CRC-32 checked.
// Pure functions on bytes; the file handling lives in FilePreferenceStore and DurableFile.
//
//   std::string bytes = engine::PreferenceCodec::EncodeSnapshot(table, generation);
//   auto decoded = engine::PreferenceCodec::DecodeSnapshot(bytes);   // decoded.ok, decoded.table
#include "engine/prefs/PreferenceTable.h"

#include <cstddef>
#include <cstdint>
#include <functional>
#include <set>
#include <string>
#include <string_view>

namespace engine {

class PreferenceCodec {
public:
    using KeySet = std::set<std::string, std::less<>>;

    static constexpr uint32_t kFormatVersion = 1;
    static constexpr std::size_t kJournalHeaderSize = 20;

    struct Snapshot {
        bool ok = false;
        std::string problem; // what is wrong when !ok, e.g. "checksum mismatch"
        uint64_t generation = 0;
        PreferenceTable table;
    };
    struct JournalHeader {
        bool ok = false;
        std::string problem;
        uint64_t generation = 0;
    };
    struct Replay {
        std::size_t validLength = 0; // bytes of header and whole records that replayed
        std::size_t usedLength = 0;  // validLength plus any damaged bytes after it; zero padding excluded
        uint64_t lastSequence = 0;   // sequence of the last record applied, 0 for none
        std::size_t records = 0;     // records applied
        std::string stopReason; // why replay stopped before the end or the zero padding; empty if it did not
        // When it stopped: true if what follows the last good record looks like an interrupted append
        // (a cut or unchecked record running up to the end or the zero padding), false if good-looking
        // data follows the damage or a checked record is out of place.
        bool tornTail = false;
    };

    static std::string EncodeSnapshot(const PreferenceTable& table, uint64_t generation);
    static Snapshot DecodeSnapshot(std::string_view bytes);

    static std::string EncodeJournalHeader(uint64_t generation);
    static JournalHeader DecodeJournalHeader(std::string_view bytes);

    // One record: "delete all" first if asked, then for each key its value in table, or its deletion
    // when table lacks it. Replayed as a whole or not at all.
    static std::string EncodeRecord(uint64_t sequence, bool deleteAllFirst, const KeySet& keys,
                                    const PreferenceTable& table);
    // Applies the records after the header of a whole journal file to table, in order, up to the end,
    // the zero padding that follows the last record, or the first record that is incomplete, fails its
    // checksum or is out of sequence.
    static Replay ReplayJournal(std::string_view journal, PreferenceTable& table);

    static uint32_t Crc32(std::string_view bytes); // CRC-32 (IEEE 802.3, as zlib's crc32)
};

} // namespace engine
