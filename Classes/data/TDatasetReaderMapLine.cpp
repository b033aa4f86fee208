/*
 * Loads a table on first use and answers queries from rows held in ascending order of id. A query
 * calls `LoadData`, and the base class then hands the file's lines to the parse methods here.
 * `ParseOver` sorts rows that came out of order, because a place found in the index is used
 * directly as a place in `m_rows`. One load runs at a time under a lock, and later queries pass it
 * by on an atomic flag.
 */
#include "data/TDatasetReaderMapLine.h"

#include "data/RecordParser.h"
#include "data/TableList.h"
#include "data/records/AiRecords.h"
#include "data/records/AnimationRecords.h"
#include "data/records/ArenaRecords.h"
#include "data/records/ForgeRecords.h"
#include "data/records/GuideRecords.h"
#include "data/records/GuildRecords.h"
#include "data/records/HeroRecords.h"
#include "data/records/MonsterRecords.h"
#include "data/records/PropRecords.h"
#include "data/records/ShopRecords.h"
#include "data/records/SkillRecords.h"
#include "data/records/StarSoulRecords.h"
#include "data/records/TaskRecords.h"
#include "data/records/TextRecords.h"
#include "data/records/WorldRecords.h"
#include "util/NumberScan.h"

#include <algorithm>
#include <utility>

namespace {

template <class Record>
constexpr std::size_t kColumnCount = 0;

#define DEFINE_COLUMN_COUNT(Record, name, columnCount)                                                                 \
    template <>                                                                                                        \
    constexpr std::size_t kColumnCount<Record> = columnCount;
// Gives each listed record its column count in place of the 0 above.
FOR_EACH_TABLE(DEFINE_COLUMN_COUNT)

} // namespace

template <class K, class T>
TDatasetReaderMapLine<K, T>::TDatasetReaderMapLine(std::string path, std::string folder)
    : CDatasetReaderBase(std::move(path), std::move(folder)) {}

template <class K, class T>
TDatasetReaderMapLine<K, T>::~TDatasetReaderMapLine() = default;

template <class K, class T>
bool TDatasetReaderMapLine<K, T>::LoadData() {
    if (!m_loaded) {
        const std::lock_guard lock(m_loadMutex);
        // Checked again under the lock, since another thread may have finished loading while this
        // one waited.
        if (!m_loaded) {
            m_loadResult = CDatasetReaderBase::LoadData();
            // Set last, so that a thread which sees the flag without taking the lock also sees the
            // rows and the result.
            m_loaded = true;
        }
    }
    return m_loadResult;
}

template <class K, class T>
bool TDatasetReaderMapLine<K, T>::UnloadData() {
    const std::lock_guard lock(m_loadMutex);
    m_loaded = false;
    // Assigning a new vector frees the storage, which `clear` would keep. Pointers and spans from
    // earlier queries end here.
    m_rows = std::vector<T>();
    m_index.clear();
    return true;
}

template <class K, class T>
const T* TDatasetReaderMapLine<K, T>::Query(K id, bool /*unused*/) {
    LoadData();
    const auto place = m_index.find(id);
    return place ? &m_rows[*place] : nullptr;
}

template <class K, class T>
const T* TDatasetReaderMapLine<K, T>::QueryByIndex(int index) {
    // `getAmount` loads the table before `m_rows` is read; a negative index returns null without
    // loading.
    return index >= 0 && index < getAmount() ? &m_rows[static_cast<std::size_t>(index)] : nullptr;
}

template <class K, class T>
int TDatasetReaderMapLine<K, T>::getAmount() {
    return static_cast<int>(rows().size());
}

template <class K, class T>
std::span<const T> TDatasetReaderMapLine<K, T>::rows() {
    LoadData();
    return {m_rows.data(), m_rows.size()};
}

// With 10 columns, 1000 lines in 500 bytes reserve min(1000, 50) = 50 rows.
template <class K, class T>
void TDatasetReaderMapLine<K, T>::ParseBegin(std::size_t lineCount, std::size_t byteCount) {
    // A row takes a byte for each column at least, which keeps a file of blank lines from claiming much memory.
    m_rows.reserve(std::min(lineCount, byteCount / kColumnCount<T>));
}

template <class K, class T>
bool TDatasetReaderMapLine<K, T>::ParseLine(Fields fields) {
    // Passes over short lines and those that do not begin with a number, such as a heading,
    // without failing the load. Fields beyond the last column are ignored.
    if (fields.size() >= kColumnCount<T> && scanInt(fields.front())) {
        m_rows.push_back(parseRecord<T>(fields.data(), std::make_index_sequence<kColumnCount<T>>()));
        // Added together with its row, so that both have the same place.
        m_index.add(m_rows.back().__id__());
    }
    return true;
}

template <class K, class T>
void TDatasetReaderMapLine<K, T>::ParseOver() {
    if (m_index.isSorted()) {
        return;
    }
    std::vector<T> sorted;
    sorted.reserve(m_rows.size());
    // The places come in ascending order of id and leave out later duplicates, so those rows are
    // dropped here.
    for (const std::size_t place : m_index.sort()) {
        sorted.push_back(std::move(m_rows[place]));
    }
    m_rows = std::move(sorted);
}

// The member definitions are in this source file, so each reader has to be instantiated here for
// other code to link to it.
#define INSTANTIATE_READER(Record, name, columnCount) template class TDatasetReaderMapLine<int, Record>;
FOR_EACH_TABLE(INSTANTIATE_READER)
