/*
 * Reads and writes a PST item's property heap: allocations spread over blocks and addressed by
 * 32-bit ids, with B-trees built on top of them. PstHeap checks the 0xEC byte of block 0, reads
 * each allocation through its block's offset map, and walks B-tree levels recursively under depth
 * and visit limits. PstHeapWriter packs allocations into blocks under a size limit, builds B-trees
 * from sorted records upward, can roll back to a mark, and lays each block out with its map and
 * fill levels.
 */
#include "PstHeap.h"

#include <algorithm>

#include "PstBytes.h"
#include "PstError.h"

namespace pst {

namespace {

[[noreturn]] void damaged()
{
    throw PstError("The PST file is damaged: an item's property heap is malformed.");
}

uint8_t fillLevel(size_t free)
{
    // Gives the index of the first limit the free bytes reach: 2000 free bytes pass 1792 and give
    // 3, while fewer than 8 give 15.
    static const size_t limits[] = {3584, 2560, 2048, 1792, 1536, 1280, 1024, 768, 512, 256, 128, 64, 32, 16, 8};
    for (uint8_t i = 0; i < 15; ++i)
        if (free >= limits[i])
            return i;
    return 15;
}

}

PstHeap::PstHeap(std::vector<std::vector<uint8_t>> blocks) : blocks_(std::move(blocks))
{
    // Block 0 needs 12 header bytes with 0xEC at offset 2; the client byte sits at 3 and the user
    // root id at 4.
    if (blocks_.empty() || blocks_[0].size() < 12 || blocks_[0][2] != 0xEC)
        damaged();
    clientSig_ = blocks_[0][3];
    userRoot_ = static_cast<uint32_t>(PstBytes::get(blocks_[0], 4, 4));
}

std::vector<uint8_t> PstHeap::get(uint32_t hid) const
{
    if (hid == 0)
        return {};
    // The low 5 bits must be zero, bits 5 to 15 hold a 1-based index and the upper bits the block:
    // 0x00010040 is block 1, index 2.
    const size_t block = hid >> 16, index = (hid >> 5) & 0x7FF;
    if ((hid & 0x1F) != 0 || block >= blocks_.size() || index == 0)
        damaged();
    const std::vector<uint8_t>& b = blocks_[block];
    // The block's first two bytes give the map offset. The map holds a count, two bytes the reader
    // skips, and count + 1 offsets; allocation i spans offsets i - 1 to i.
    const size_t map = PstBytes::get(b, 0, 2);
    const size_t count = PstBytes::get(b, map, 2);
    if (index > count)
        damaged();
    const size_t start = PstBytes::get(b, map + 4 + 2 * (index - 1), 2);
    const size_t end = PstBytes::get(b, map + 4 + 2 * index, 2);
    if (start > end || end > b.size())
        damaged();
    return std::vector<uint8_t>(b.begin() + start, b.begin() + end);
}

std::vector<std::vector<uint8_t>> PstHeap::btreeRecords(uint32_t hid, int keySize, int dataSize) const
{
    // The header holds 0xB5, the key size, the data size, the number of index levels and the root
    // id.
    const std::vector<uint8_t> header = get(hid);
    if (header.size() < 8 || header[0] != 0xB5 || header[1] != keySize || header[2] != dataSize)
        damaged();
    std::vector<std::vector<uint8_t>> out;
    const uint32_t root = static_cast<uint32_t>(PstBytes::get(header, 4, 4));
    // The counter spans every recursion of this one call.
    visits_ = 0;
    if (root != 0)
        collect(root, keySize, keySize + dataSize, header[3], out);
    return out;
}

void PstHeap::collect(uint32_t hid, int keySize, int recordSize, int levels,
                      std::vector<std::vector<uint8_t>>& out) const
{
    // Index entries that point back at shared allocations would multiply the work without end.
    if (levels > 8 || ++visits_ > 100000)
        damaged();
    const std::vector<uint8_t> data = get(hid);
    // Index entries are a key followed by a 4-byte id, while leaf entries are whole records; any
    // trailing bytes shorter than one entry are ignored.
    const size_t size = levels > 0 ? keySize + 4 : recordSize;
    for (size_t i = 0; i + size <= data.size(); i += size) {
        if (levels > 0)
            collect(static_cast<uint32_t>(PstBytes::get(data, i + keySize, 4)), keySize, recordSize, levels - 1, out);
        else
            out.emplace_back(data.begin() + i, data.begin() + i + size);
    }
}

PstHeapWriter::PstHeapWriter(uint8_t clientSignature, size_t maxBlockData)
    : clientSig_(clientSignature), maxBlock_(maxBlockData)
{
}

size_t PstHeapWriter::headerSize(size_t block) const
{
    // Blocks 8, 136, 264 and so on carry a 66-byte header that holds fill levels, block 0 a
    // 12-byte header, and the rest 2 bytes.
    if (block == 0)
        return 12;
    return (block >= 8 && (block - 8) % 128 == 0) ? 66 : 2;
}

uint32_t PstHeapWriter::add(const std::vector<uint8_t>& bytes)
{
    if (bytes.size() > kMaxAllocation)
        throw PstError("A heap allocation is too large.");
    const auto fits = [&](size_t block) {
        const size_t n = allocations_[block].size();
        const size_t size = headerSize(block) + used_[block] + bytes.size();
        // The check counts the header, the data, padding to an even size, the 4-byte map head and
        // n + 2 offsets for the n present plus the new one; a block holds at most 2000
        // allocations.
        return n < 2000 && size + size % 2 + 4 + 2 * (n + 2) <= maxBlock_;
    };
    // Only the last block takes new allocations; earlier blocks are never reopened.
    if (allocations_.empty() || !fits(allocations_.size() - 1)) {
        allocations_.emplace_back();
        used_.push_back(0);
    }
    const size_t block = allocations_.size() - 1;
    allocations_[block].push_back(bytes);
    used_[block] += bytes.size();
    // Ids are 1-based like the reader expects: a third allocation in block 1 gets (1 << 16) | (3
    // << 5) = 0x10060.
    return static_cast<uint32_t>((block << 16) | (allocations_[block].size() << 5));
}

uint32_t PstHeapWriter::addBtree(int keySize, int dataSize, const std::vector<std::vector<uint8_t>>& records)
{
    const size_t per = btreeLeafRecords(keySize, dataSize);
    std::vector<std::vector<uint8_t>> leaves;
    // Records are grouped per leaf, each group becoming one allocation with one index entry.
    for (size_t i = 0; i < records.size(); i += per)
        leaves.push_back(addBtreeLeaf(keySize, records.begin() + static_cast<std::ptrdiff_t>(i),
                                      records.begin() + static_cast<std::ptrdiff_t>(std::min(records.size(), i + per))));
    return addBtreeIndex(keySize, dataSize, leaves);
}

std::vector<uint8_t> PstHeapWriter::addBtreeLeaf(int keySize, std::vector<std::vector<uint8_t>>::const_iterator first,
                                                 std::vector<std::vector<uint8_t>>::const_iterator last)
{
    std::vector<uint8_t> chunk;
    for (auto it = first; it != last; ++it)
        chunk.insert(chunk.end(), it->begin(), it->end());
    // An entry is the group's first key followed by its allocation's id; each group handed in here
    // has at least one element.
    std::vector<uint8_t> entry(first->begin(), first->begin() + keySize);
    PstBytes::append(entry, add(chunk), 4);
    return entry;
}

uint32_t PstHeapWriter::addBtreeIndex(int keySize, int dataSize, const std::vector<std::vector<uint8_t>>& leaves)
{
    std::vector<uint8_t> header{0xB5, static_cast<uint8_t>(keySize), static_cast<uint8_t>(dataSize), 0, 0, 0, 0, 0};
    // An empty tree has root 0 and 0 levels, so the reader collects nothing.
    if (leaves.empty())
        return add(header);
    const std::vector<std::vector<uint8_t>>* level = &leaves;
    std::vector<std::vector<uint8_t>> upper;
    // Index entries are key plus 4-byte id, so this many fit in one allocation.
    const size_t per = kMaxAllocation / (keySize + 4);
    uint8_t levels = 0;
    // Levels are stacked until one entry remains; a single leaf gives 0 levels, and its own id
    // becomes the root.
    while (level->size() > 1) {
        std::vector<std::vector<uint8_t>> next;
        for (size_t i = 0; i < level->size(); i += per)
            next.push_back(addBtreeLeaf(keySize, level->begin() + static_cast<std::ptrdiff_t>(i),
                                        level->begin() + static_cast<std::ptrdiff_t>(std::min(level->size(), i + per))));
        // The new level is complete before the swap, so reading the old one while building it
        // never overlaps.
        upper.swap(next);
        level = &upper;
        ++levels;
    }
    header[3] = levels;
    // The root is the id that follows the key in the last remaining entry.
    PstBytes::put(header.data() + 4, PstBytes::get(level->front().data() + keySize, 4), 4);
    return add(header);
}

PstHeapWriter::Mark PstHeapWriter::mark() const
{
    // An empty writer gives a default mark, and rolling back to it clears everything.
    if (allocations_.empty())
        return {};
    return {allocations_.size(), allocations_.back().size(), used_.back()};
}

void PstHeapWriter::rollback(const Mark& mark)
{
    // Ids handed out after the mark no longer refer to anything once this has run.
    allocations_.resize(mark.blocks);
    used_.resize(mark.blocks);
    if (mark.blocks > 0) {
        allocations_.back().resize(mark.allocations);
        used_.back() = mark.used;
    }
}

size_t PstHeapWriter::blockSize(size_t b) const
{
    const size_t n = b < allocations_.size() ? allocations_[b].size() : 0;
    const size_t data = headerSize(b) + (b < used_.size() ? used_[b] : 0);
    // Matches the layout of block(): data padded to even, a 4-byte map head and n + 1 offsets.
    return data + data % 2 + 4 + 2 * (n + 1);
}

std::vector<uint8_t> PstHeapWriter::block(size_t b) const
{
    std::vector<uint8_t> data(headerSize(b), 0);
    data.reserve(blockSize(b));   // one allocation a block: a save lays out several blocks each time
    // Offsets start where the header ends, and each allocation adds its end offset.
    std::vector<uint16_t> offsets{static_cast<uint16_t>(data.size())};
    if (b < allocations_.size()) {
        for (const auto& a : allocations_[b]) {
            data.insert(data.end(), a.begin(), a.end());
            offsets.push_back(static_cast<uint16_t>(data.size()));
        }
    }
    if (data.size() % 2)
        data.push_back(0);
    // The map offset goes into bytes 0 and 1 after padding, then the count, a zero and the offsets
    // follow.
    PstBytes::put(data, 0, data.size(), 2);
    PstBytes::append(data, offsets.size() - 1, 2);
    PstBytes::append(data, 0, 2);
    for (uint16_t o : offsets)
        PstBytes::append(data, o, 2);
    // The fields of block 0 are written after the map is done, in bytes 2 to 7.
    if (b == 0) {
        data[2] = 0xEC;
        data[3] = clientSig_;
        PstBytes::put(data.data() + 4, userRoot_, 4);
    }
    if (ownsFillLevels(b)) {
        // Block 0 keeps the fill levels of blocks 0 to 7, block 8 + 128k those of the next 128.
        const size_t first = b == 0 ? 0 : b, count = b == 0 ? 8 : kFillLevelsPerBitmap, slot = b == 0 ? 8 : 2;
        for (size_t k = first; k < std::min(blockCount(), first + count); ++k)
            data[slot + (k - first) / 2] |= static_cast<uint8_t>(fillLevel(maxBlock_ - blockSize(k)) << ((k % 2) * 4));
    }
    return data;
}

std::vector<std::vector<uint8_t>> PstHeapWriter::blocks() const
{
    std::vector<std::vector<uint8_t>> out;
    for (size_t b = 0; b < blockCount(); ++b)
        out.push_back(block(b));
    return out;
}

}
