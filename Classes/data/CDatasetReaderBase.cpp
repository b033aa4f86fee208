/*
 * Reads a CSV table whole and feeds it to the parse hooks: `ParseBegin` once, `ParseLine` for each
 * line, then `ParseOver`. The lines are cut in place and point into a buffer that lasts only as
 * long as the `parse` call.
 */
#include "data/CDatasetReaderBase.h"

#include "engine/io/FileSystem.h"
#include "util/StringUtil.h"

#include <cstring>
#include <optional>
#include <utility>
#include <vector>

namespace {

// Ends each line with a zero byte, in place. A zero byte that is there already ends the table.
std::vector<char*> cutIntoLines(std::string& data) {
    std::vector<char*> lines;
    char* line = data.data();
    while (*line != '\0') {
        // A blank line is kept as an empty string and counts as a line.
        lines.push_back(line);
        char* lineFeed = std::strchr(line, '\n');
        if (!lineFeed) {
            break;
        }
        *lineFeed = '\0';
        // The first test keeps the look back from leaving the line.
        if (lineFeed != line && lineFeed[-1] == '\r') {
            lineFeed[-1] = '\0';
        }
        line = lineFeed + 1;
    }
    return lines;
}

} // namespace

CDatasetReaderBase::CDatasetReaderBase(std::string path, std::string folder)
    : m_path(std::move(path)), m_folder(std::move(folder)) {}

bool CDatasetReaderBase::LoadData() {
    return LoadFileAndParse();
}

bool CDatasetReaderBase::UnloadData() {
    return true;
}

bool CDatasetReaderBase::LoadFileAndParse() {
    std::optional<std::string> data =
        m_folder.empty() ? engine::FileSystem::instance().read(m_path) : engine::readFile(m_folder + '/' + m_path);
    // An empty file counts as a failure, like one that cannot be read.
    return data && !data->empty() && parse(std::move(*data));
}

bool CDatasetReaderBase::parse(std::string data) {
    const std::vector<char*> lines = cutIntoLines(data);
    ParseBegin(lines.size(), data.size());
    std::vector<char*> fields;
    for (char* line : lines) {
        fields.clear();
        StringUtil::splitCsvLine(line, ',', fields);
        if (!ParseLine(fields)) {
            // Earlier lines have been handed over by now, and `ParseOver` is not called.
            return false;
        }
    }
    ParseOver();
    return true;
}
