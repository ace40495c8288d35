/*
 * Turns preference tables into checksummed bytes and back, in two forms: a complete snapshot, and
 * a journal of numbered records that replay on top of a table. The encoders append little-endian
 * fields to a string and end with a CRC over what precedes it. The decoders test length, magic and
 * CRC before they read the remaining fields. Replay walks the records in sequence, applies each
 * one whole, and at the first bad one reports where the good bytes end and whether the damage
 * looks like an interrupted append.
 */
#include "engine/prefs/PreferenceCodec.h"

#include <algorithm>
#include <array>
#include <optional>
#include <utility>
#include <vector>

namespace engine {
namespace {

constexpr std::string_view kSnapshotMagic = "MDXS";
constexpr std::string_view kJournalMagic = "MDXJ";
constexpr std::size_t kSnapshotFixed = 4 + 4 + 8 + 4; // magic, version, generation, entry count
constexpr std::size_t kRecordFixed = 4 + 8;           // payload length, sequence
constexpr std::size_t kCrcSize = 4;

// These numbers are the operation bytes written into journal records, so renumbering them would
// change the meaning of journals already on disk.
enum Op : uint8_t { kSetInt = 1, kSetFloat = 2, kDelete = 3, kDeleteAll = 4 };

// Entry i is the byte i after eight steps of the reflected CRC-32 division, which lets Crc32
// handle a byte per lookup. For i = 128, seven plain shifts leave 1, and the eighth step gives
// 0xEDB88320.
constexpr std::array<uint32_t, 256> MakeCrcTable() {
    std::array<uint32_t, 256> table{};
    for (uint32_t i = 0; i < 256; ++i) {
        uint32_t c = i;
        for (int k = 0; k < 8; ++k)
            c = (c & 1u) ? 0xEDB88320u ^ (c >> 1) : c >> 1;
        table[i] = c;
    }
    return table;
}
constexpr std::array<uint32_t, 256> kCrcTable = MakeCrcTable();

void PutU8(std::string& out, uint8_t v) {
    out.push_back(static_cast<char>(v));
}
// Shifting instead of copying memory makes the layout independent of the host's byte order:
// 0x01020304 is written as 04 03 02 01.
void PutU32(std::string& out, uint32_t v) {
    for (int i = 0; i < 4; ++i)
        out.push_back(static_cast<char>((v >> (8 * i)) & 0xFFu));
}
void PutU64(std::string& out, uint64_t v) {
    for (int i = 0; i < 8; ++i)
        out.push_back(static_cast<char>((v >> (8 * i)) & 0xFFu));
}
// The length prefix, rather than a terminator, lets a key contain any byte, NUL included.
void PutKey(std::string& out, std::string_view key) {
    PutU32(out, static_cast<uint32_t>(key.size()));
    out.append(key);
}

// Reads little-endian fields from a byte range; every read checks the bounds.
class Reader {
public:
    explicit Reader(std::string_view bytes) : bytes_(bytes) {}
    // pos_ advances only after a bounds check, so it never passes the end and this subtraction
    // cannot wrap.
    std::size_t Remaining() const { return bytes_.size() - pos_; }
    bool U8(uint8_t& v) {
        if (Remaining() < 1)
            return false;
        v = static_cast<uint8_t>(bytes_[pos_++]);
        return true;
    }
    bool U32(uint32_t& v) {
        uint64_t wide = 0;
        if (!Little(4, wide))
            return false;
        v = static_cast<uint32_t>(wide);
        return true;
    }
    bool U64(uint64_t& v) { return Little(8, v); }
    // n may be a length read from the file. Comparing it with Remaining() avoids a sum such as
    // pos_ + n, which a huge n could overflow. The view points into the input, so it lives only as
    // long as those bytes.
    bool Bytes(std::size_t n, std::string_view& v) {
        if (Remaining() < n)
            return false;
        v = bytes_.substr(pos_, n);
        pos_ += n;
        return true;
    }
    // When the length reads but the key bytes are missing, the position stays after the length.
    // Callers therefore abandon the input on failure instead of reading on.
    bool Key(std::string_view& key) {
        uint32_t size = 0;
        return U32(size) && Bytes(size, key);
    }

private:
    bool Little(int n, uint64_t& v) {
        if (Remaining() < static_cast<std::size_t>(n))
            return false;
        v = 0;
        // The cast to uint8_t comes before the widening because a negative char would otherwise
        // sign-extend and set all the higher bits.
        for (int i = 0; i < n; ++i)
            v |= uint64_t(static_cast<uint8_t>(bytes_[pos_ + i])) << (8 * i);
        pos_ += n;
        return true;
    }

    std::string_view bytes_;
    std::size_t pos_ = 0;
};

// The caller must make sure that four bytes exist at this offset: a shorter tail yields 0, and an
// offset beyond the end makes substr throw.
uint32_t ReadU32At(std::string_view bytes, std::size_t at) {
    uint32_t v = 0;
    Reader(bytes.substr(at, 4)).U32(v);
    return v;
}

// The record at the start of bytes, whose payload length has been read, passes its checksum.
bool Intact(std::string_view bytes, uint32_t payloadSize) {
    if (bytes.size() < kRecordFixed + kCrcSize || payloadSize > bytes.size() - kRecordFixed - kCrcSize)
        return false; // also keeps the sums below from overflowing a 32-bit size_t
    std::size_t size = kRecordFixed + payloadSize;
    return PreferenceCodec::Crc32(bytes.substr(0, size)) == ReadU32At(bytes, size);
}

// Whether a record with the given sequence starts anywhere from `from` on and passes its checksum.
// The sequence is compared first, so garbage seldom costs a checksum.
bool IntactRecordAfter(std::string_view journal, std::size_t from, uint64_t sequence) {
    // Tries every byte offset, because the length of a damaged record cannot be relied on to find
    // the next one. The loop condition leaves at least 16 bytes, so the two reads below, 12 bytes
    // together, cannot fail.
    for (std::size_t at = from; at + kRecordFixed + kCrcSize <= journal.size(); ++at) {
        Reader in(journal.substr(at));
        uint32_t payloadSize = 0;
        uint64_t found = 0;
        in.U32(payloadSize);
        in.U64(found);
        if (found == sequence && Intact(journal.substr(at), payloadSize))
            return true;
    }
    return false;
}

// key is a view into the journal bytes, so an operation must be applied while that buffer is
// alive. bits stays 0 for the two delete operations.
struct Operation {
    Op op;
    std::string_view key;
    uint32_t bits = 0;
};

// Parses a record's operations completely before any is applied, so a record applies whole or not.
std::optional<std::vector<Operation>> ParseOperations(std::string_view payload) {
    std::vector<Operation> ops;
    Reader in(payload);
    // An empty payload gives an empty list, not a failure: such a record is valid and changes
    // nothing.
    while (in.Remaining() > 0) {
        uint8_t op = 0;
        in.U8(op);
        // The cast precedes the check. Op has uint8_t as its underlying type, so it can hold any
        // byte, and the default case rejects the unknown ones.
        Operation parsed{static_cast<Op>(op), {}, 0};
        switch (op) {
        case kSetInt:
        case kSetFloat:
            if (!in.Key(parsed.key) || !in.U32(parsed.bits))
                return std::nullopt;
            break;
        case kDelete:
            if (!in.Key(parsed.key))
                return std::nullopt;
            break;
        case kDeleteAll:
            break;
        default:
            return std::nullopt;
        }
        ops.push_back(parsed);
    }
    return ops;
}

// The stored bits go into the table without passing through a float, so even NaN patterns survive
// a replay exactly.
void Apply(const Operation& op, PreferenceTable& table) {
    switch (op.op) {
    case kSetInt:
        table.Set(op.key, {PreferenceType::Int, op.bits});
        break;
    case kSetFloat:
        table.Set(op.key, {PreferenceType::Float, op.bits});
        break;
    case kDelete:
        table.Erase(op.key);
        break;
    case kDeleteAll:
        table.Clear();
        break;
    }
}

} // namespace

// Starting from all ones makes leading zero bytes affect the result. The final inversion gives 0
// for empty input.
uint32_t PreferenceCodec::Crc32(std::string_view bytes) {
    uint32_t c = 0xFFFFFFFFu;
    for (char ch : bytes)
        c = kCrcTable[(c ^ static_cast<uint8_t>(ch)) & 0xFFu] ^ (c >> 8);
    return c ^ 0xFFFFFFFFu;
}

std::string PreferenceCodec::EncodeSnapshot(const PreferenceTable& table, uint64_t generation) {
    std::string out;
    out.append(kSnapshotMagic);
    PutU32(out, kFormatVersion);
    PutU64(out, generation);
    PutU32(out, static_cast<uint32_t>(table.Size()));
    // Items come in key order, so equal tables with equal generations encode to identical bytes.
    for (const auto& [key, value] : table.Items()) {
        PutU8(out, static_cast<uint8_t>(value.type));
        PutKey(out, key);
        PutU32(out, value.bits);
    }
    PutU32(out, Crc32(out));
    return out;
}

// Use the result only when ok is true: a failure partway through leaves the generation and the
// entries read so far in it. The magic is tested before the checksum so that a foreign file is
// reported as such, and the version after it, so that a damaged version field counts as a checksum
// mismatch.
PreferenceCodec::Snapshot PreferenceCodec::DecodeSnapshot(std::string_view bytes) {
    Snapshot result;
    if (bytes.size() < kSnapshotFixed + kCrcSize) {
        result.problem = bytes.empty() ? "empty file" : "too short to be a preference file";
        return result;
    }
    if (bytes.substr(0, 4) != kSnapshotMagic) {
        result.problem = "not a preference file (bad magic)";
        return result;
    }
    std::string_view body = bytes.substr(0, bytes.size() - kCrcSize);
    if (Crc32(body) != ReadU32At(bytes, body.size())) {
        result.problem = "checksum mismatch";
        return result;
    }
    Reader in(body.substr(4));
    uint32_t version = 0, count = 0;
    in.U32(version);
    if (version != kFormatVersion) {
        result.problem = "unsupported format version " + std::to_string(version);
        return result;
    }
    in.U64(result.generation);
    in.U32(count);
    // count only bounds the loop and reserves no memory; a count that is too large ends at the
    // first missing field. If a key occurs twice, the later entry wins.
    for (uint32_t i = 0; i < count; ++i) {
        uint8_t type = 0;
        std::string_view key;
        uint32_t bits = 0;
        if (!in.U8(type) ||
            (type != uint8_t(PreferenceType::Int) && type != uint8_t(PreferenceType::Float)) ||
            !in.Key(key) || !in.U32(bits)) {
            result.problem = "malformed entry " + std::to_string(i);
            return result;
        }
        result.table.Set(key, {static_cast<PreferenceType>(type), bits});
    }
    if (in.Remaining() != 0) {
        result.problem = "unexpected bytes after the entries";
        return result;
    }
    result.ok = true;
    return result;
}

// The fields add up to 4 + 4 + 8 + 4 = 20 bytes, which must stay equal to kJournalHeaderSize,
// since decoding and replay find the first record by that constant.
std::string PreferenceCodec::EncodeJournalHeader(uint64_t generation) {
    std::string out;
    out.append(kJournalMagic);
    PutU32(out, kFormatVersion);
    PutU64(out, generation);
    PutU32(out, Crc32(out));
    return out;
}

// bytes may be the whole journal; only the first kJournalHeaderSize bytes are examined.
PreferenceCodec::JournalHeader PreferenceCodec::DecodeJournalHeader(std::string_view bytes) {
    JournalHeader result;
    if (bytes.size() < kJournalHeaderSize) {
        result.problem = bytes.empty() ? "empty file" : "too short to be a preference journal";
        return result;
    }
    if (bytes.substr(0, 4) != kJournalMagic) {
        result.problem = "not a preference journal (bad magic)";
        return result;
    }
    if (Crc32(bytes.substr(0, kJournalHeaderSize - kCrcSize)) !=
        ReadU32At(bytes, kJournalHeaderSize - kCrcSize)) {
        result.problem = "header checksum mismatch";
        return result;
    }
    // Leaves exactly the 12 bytes of version and generation, so neither read below can fail.
    Reader in(bytes.substr(4, kJournalHeaderSize - 4 - kCrcSize));
    uint32_t version = 0;
    in.U32(version);
    if (version != kFormatVersion) {
        result.problem = "unsupported format version " + std::to_string(version);
        return result;
    }
    in.U64(result.generation);
    result.ok = true;
    return result;
}

std::string PreferenceCodec::EncodeRecord(uint64_t sequence, bool deleteAllFirst, const KeySet& keys,
                                          const PreferenceTable& table) {
    std::string out(4, '\0'); // payload length, filled in below
    PutU64(out, sequence);
    // Must precede the keys, since replay runs the operations in order and a later "delete all"
    // would wipe the values this record sets.
    if (deleteAllFirst)
        PutU8(out, kDeleteAll);
    for (const std::string& key : keys) {
        const PreferenceValue* value = table.Find(key);
        if (!value) {
            PutU8(out, kDelete);
            PutKey(out, key);
            continue;
        }
        PutU8(out, value->type == PreferenceType::Int ? kSetInt : kSetFloat);
        PutKey(out, key);
        PutU32(out, value->bits);
    }
    // The length counts the operations only. Setting the int key "a" takes 1 + 4 + 1 + 4 = 10
    // payload bytes, in a record of 12 + 10 + 4 = 26. It has to be filled in before the checksum,
    // which covers it.
    uint32_t payload = static_cast<uint32_t>(out.size() - kRecordFixed);
    for (int i = 0; i < 4; ++i)
        out[i] = static_cast<char>((payload >> (8 * i)) & 0xFFu);
    PutU32(out, Crc32(out));
    return out;
}

PreferenceCodec::Replay PreferenceCodec::ReplayJournal(std::string_view journal, PreferenceTable& table) {
    Replay result;
    // The header is skipped here, not checked; that is DecodeJournalHeader's work. A journal
    // shorter than a header has no records, and the loop does not run.
    result.validLength = std::min(journal.size(), kJournalHeaderSize);
    // Zero bytes at the end are the journal's preallocated room (or a write that never reached the disk).
    // A record may itself end in zero bytes, so records are read from the untrimmed bytes.
    std::size_t used = journal.find_last_not_of('\0');
    // The maximum matters when the header itself ends in zero bytes: trimming would otherwise put
    // used inside the header.
    used = std::max(used == std::string_view::npos ? 0 : used + 1, result.validLength);
    std::size_t pos = result.validLength;
    while (pos < used) {
        std::string_view rest = journal.substr(pos);
        Reader in(rest);
        uint32_t payloadSize = 0;
        uint64_t sequence = 0;
        if (!in.U32(payloadSize) || !in.U64(sequence))
            result.stopReason = "incomplete record header";
        else if (payloadSize > in.Remaining() || in.Remaining() - payloadSize < kCrcSize)
            result.stopReason = "incomplete record";
        else if (!Intact(rest, payloadSize))
            result.stopReason = "record checksum mismatch";
        if (!result.stopReason.empty()) {
            // Only the last record can be caught mid-write, so damage with an intact record after it
            // is something else.
            result.tornTail = !IntactRecordAfter(journal, pos + 1, result.lastSequence + 2);
            break;
        }
        std::size_t size = kRecordFixed + payloadSize;
        // lastSequence starts at 0, so the first record must be number 1. From here on the
        // checksum has passed, so an out-of-order or malformed record leaves tornTail false.
        if (sequence != result.lastSequence + 1) {
            result.stopReason = "record " + std::to_string(sequence) + " where " +
                                std::to_string(result.lastSequence + 1) + " was expected";
            break;
        }
        auto ops = ParseOperations(rest.substr(kRecordFixed, payloadSize));
        if (!ops) {
            result.stopReason = "malformed record " + std::to_string(sequence);
            break;
        }
        for (const Operation& op : *ops)
            Apply(op, table);
        // Moves forward only after the record is applied. When replay stops, pos is still the
        // start of the failing record, and the table keeps the changes of the records before it.
        pos += size + kCrcSize;
        result.validLength = pos;
        result.lastSequence = sequence;
        ++result.records;
    }
    // If the last record's checksum ends in a zero byte, used falls short of the record's end, and
    // validLength is the larger, correct figure.
    result.usedLength = std::max(used, result.validLength);
    if (!result.stopReason.empty())
        result.stopReason += " at byte " + std::to_string(pos);
    return result;
}

} // namespace engine
