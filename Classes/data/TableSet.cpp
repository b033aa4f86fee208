/*
 * Loads and unloads all tables by walking a list of readers generated from the table list, so a
 * table added there is covered here too.
 */
#include "data/TableSet.h"

#include <utility>

TableSet::TableSet(std::string contentFolder) : m_folder(std::move(contentFolder)) {}

TableSet::~TableSet() = default;

bool TableSet::LoadData() {
    bool allLoaded = true;
    for (CDatasetReaderBase* reader : readers()) {
        // The reader is called whatever the earlier results were; a short-circuiting `&&` could
        // skip it after a failure.
        allLoaded &= reader->LoadData();
    }
    return allLoaded;
}

bool TableSet::UnloadData() {
    bool allUnloaded = true;
    for (CDatasetReaderBase* reader : readers()) {
        allUnloaded &= reader->UnloadData();
    }
    return allUnloaded;
}

std::vector<CDatasetReaderBase*> TableSet::readers() {
#define ADDRESS_OF_READER(Record, name, columnCount) &(name),
    return {FOR_EACH_TABLE(ADDRESS_OF_READER)};
}
