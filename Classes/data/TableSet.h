// One reader for each data table, named after its file. The game's set is `CDatasetMgr`; a server or a tool makes
// its own over a content folder.
#pragma once

#include "data/DummyIdentity.h"
#include "data/TDatasetReaderMapLine.h"
#include "data/TableList.h"

#include <span>
#include <string>
#include <vector>

class TableSet {
    // Declared first, because the readers are constructed from it.
    std::string m_folder;

public:
    /// Reads from the folder that holds "csv/" or, without one, through the engine's search paths. Opens no file.
    explicit TableSet(std::string contentFolder = {});
    ~TableSet();

    /// Loads every table, whatever becomes of the others. True when all of them loaded.
    bool LoadData();
    bool UnloadData();

    template <class Record>
    const Record* findRow(int id) {
        return readerOf(DummyIdentity<Record>()).Query(id);
    }

    template <class Record>
    std::span<const Record> allRows() {
        return readerOf(DummyIdentity<Record>()).rows();
    }

#define DECLARE_READER(Record, name, columnCount)                                                                      \
    TDatasetReaderMapLine<int, Record> name{"csv/" #name ".csv", m_folder};                                            \
    TDatasetReaderMapLine<int, Record>& readerOf(DummyIdentity<Record>) {                                              \
        return name;                                                                                                   \
    }
    FOR_EACH_TABLE(DECLARE_READER)
#undef DECLARE_READER

private:
    std::vector<CDatasetReaderBase*> readers();
};
