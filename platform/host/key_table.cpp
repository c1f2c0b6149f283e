// The table's file: a header, then each group's keys that have anything to say, as
// little-endian 32-bit words.
#include "platform/host/key_table.h"

#include <array>

namespace platform::host {
namespace {

// Turns a key table into bytes and back, the two directions mirroring each other word for word.
// After the magic come the AltGr keycode, the number of groups and the keycodes per group; each
// group then has a count and that many 20-word records. Keys that are all zero are left out, and
// reading restores them because it starts from zeroed keys.
constexpr std::string_view magic = "LKT1";
constexpr std::uint32_t maxGroups = 4;                // as many as xkb keymaps have
constexpr std::uint32_t maxKeycodes = 0x10000;        // far above any keyboard's
constexpr std::size_t wordsPerKey = 4 + tableStates;  // keycode, two levels, name, the states

// This order is the file's order: readKeyTable unpacks by the same indices, so the two must change
// together.
std::array<std::uint32_t, wordsPerKey> wordsOf(std::uint32_t keycode, const KeyTable::Key& key)
{
    std::array<std::uint32_t, wordsPerKey> words{keycode, key.levels[0], key.levels[1], key.namedVirtualKey};
    for (unsigned state = 0; state < tableStates; ++state)
        words[4 + state] = key.typed[state];
    return words;
}

bool isEmpty(const KeyTable::Key& key)
{
    // Keycode 0 is passed so that only the key's contents count.
    const auto words = wordsOf(0, key);
    for (const std::uint32_t word : words)
        if (word)
            return false;
    return true;
}

void put(std::string& bytes, std::uint32_t word)
{
    for (int shift = 0; shift < 32; shift += 8)
        bytes.push_back(static_cast<char>((word >> shift) & 0xFF));
}

class Reader {
public:
    explicit Reader(std::string_view bytes) : bytes_(bytes) {}
    bool take(std::uint32_t& word)
    {
        if (bytes_.size() < 4)
            return false;
        word = 0;
        // From the last byte down, so 34 12 00 00 reads as 0x1234; the unsigned cast keeps a byte
        // above 0x7F from sign-extending over the others.
        for (int index = 3; index >= 0; --index)
            word = (word << 8) | static_cast<unsigned char>(bytes_[index]);
        bytes_.remove_prefix(4);
        return true;
    }
    bool atEnd() const { return bytes_.empty(); }

private:
    std::string_view bytes_;
};

}  // namespace

std::string keyTableBytes(const KeyTable& table)
{
    std::string bytes(magic);
    const std::uint32_t keycodes = table.groups.empty() ? 0 : static_cast<std::uint32_t>(table.groups[0].size());
    put(bytes, table.altGrKey);
    put(bytes, static_cast<std::uint32_t>(table.groups.size()));
    put(bytes, keycodes);
    for (const auto& group : table.groups) {
        // The count goes ahead of the records, as nothing marks a group's end; three keys take 4 +
        // 3 * 80 = 244 bytes.
        std::uint32_t count = 0;
        for (const KeyTable::Key& key : group)
            count += !isEmpty(key);
        put(bytes, count);
        for (std::uint32_t keycode = 0; keycode < group.size(); ++keycode)
            if (!isEmpty(group[keycode]))
                for (const std::uint32_t word : wordsOf(keycode, group[keycode]))
                    put(bytes, word);
    }
    return bytes;
}

std::optional<KeyTable> readKeyTable(std::string_view bytes)
{
    if (bytes.substr(0, magic.size()) != magic)
        return std::nullopt;
    Reader reader(bytes.substr(magic.size()));
    KeyTable table;
    std::uint32_t groups = 0, keycodes = 0;
    // The sizes are checked before anything is allocated from them. The AltGr test also refuses a
    // table without keycodes, since even 0 is then out of range.
    if (!reader.take(table.altGrKey) || !reader.take(groups) || !reader.take(keycodes) || groups == 0 ||
        groups > maxGroups || keycodes > maxKeycodes || table.altGrKey >= keycodes)
        return std::nullopt;
    table.groups.assign(groups, std::vector<KeyTable::Key>(keycodes));
    for (auto& group : table.groups) {
        std::uint32_t count = 0;
        if (!reader.take(count) || count > keycodes)
            return std::nullopt;
        while (count--) {
            std::array<std::uint32_t, wordsPerKey> words{};
            for (std::uint32_t& word : words)
                if (!reader.take(word))
                    return std::nullopt;
            // The keycode indexes the group, so it must lie inside it; a repeated keycode
            // overwrites the earlier record.
            if (words[0] >= keycodes)
                return std::nullopt;
            KeyTable::Key& key = group[words[0]];
            key.levels[0] = words[1];
            key.levels[1] = words[2];
            key.namedVirtualKey = words[3];
            for (unsigned state = 0; state < tableStates; ++state)
                key.typed[state] = words[4 + state];
        }
    }
    if (!reader.atEnd())
        return std::nullopt;
    return table;
}

}  // namespace platform::host
