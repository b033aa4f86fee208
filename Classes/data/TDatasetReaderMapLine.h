// The rows of one table by id, read from its file on the first query. Any thread may query; the rows stay where
// they are until `UnloadData`. Instantiated once, for every record of TableList.h, so T may be incomplete here.
#pragma once

#include "data/CDatasetReaderBase.h"
#include "data/RowIndex.h"

#include <atomic>
#include <cstddef>
#include <mutex>
#include <span>
#include <string>
#include <vector>

template <class K, class T>
class TDatasetReaderMapLine final : public CDatasetReaderBase {
public:
    explicit TDatasetReaderMapLine(std::string path, std::string folder = {});
    ~TDatasetReaderMapLine();

    /// The table counts as loaded even when this fails. A loaded table is not read again before `UnloadData`.
    bool LoadData() override;
    bool UnloadData() override;

    /// Null when no row has that id. The flag is taken from callers that pass one, and means nothing.
    const T* Query(K id, bool unused = false);
    /// Counts in ascending order of id; null when out of range.
    const T* QueryByIndex(int index);
    int getAmount();
    std::span<const T> rows();

private:
    void ParseBegin(std::size_t lineCount, std::size_t byteCount) override;
    bool ParseLine(Fields fields) override;
    void ParseOver() override;

    std::vector<T> m_rows;
    RowIndex m_index;
    std::mutex m_loadMutex;
    std::atomic<bool> m_loaded = false;
    bool m_loadResult = false;
};
