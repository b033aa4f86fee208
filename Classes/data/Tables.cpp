/*
 * Hands both lookups on to the one dataset manager.
 */
#include "data/Tables.h"

#include "data/CDatasetMgr.h"

template <class Record>
const Record* findRow(int id) {
    return CDatasetMgr::getSingleton()->findRow<Record>(id);
}

template <class Record>
std::span<const Record> allRows() {
    return CDatasetMgr::getSingleton()->allRows<Record>();
}

// The template bodies are visible only here, so a record type missing from FOR_EACH_TABLE compiles
// elsewhere but fails to link.
#define INSTANTIATE_LOOKUPS(Record, name, columnCount)                                                                 \
    template const Record* findRow<Record>(int);                                                                       \
    template std::span<const Record> allRows<Record>();
FOR_EACH_TABLE(INSTANTIATE_LOOKUPS)
