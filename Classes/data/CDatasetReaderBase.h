// Reads one CSV table: cuts the file into lines and fields, and hands each row to the reader derived from it.
#pragma once

#include <cstddef>
#include <span>
#include <string>

class CDatasetReaderBase {
public:
    /// The zero-terminated fields of one line, valid during `ParseLine` only.
    using Fields = std::span<char* const>;

    CDatasetReaderBase(const CDatasetReaderBase&) = delete;
    CDatasetReaderBase& operator=(const CDatasetReaderBase&) = delete;

    /// False, and nothing else, for a missing or empty file.
    virtual bool LoadData();
    virtual bool UnloadData();

protected:
    /// `path` is looked for on the engine's search paths or, when `folder` is given, in that folder alone.
    CDatasetReaderBase(std::string path, std::string folder);
    ~CDatasetReaderBase() = default;

    /// Comes before the first line, so that room can be made for all of them at once.
    virtual void ParseBegin(std::size_t lineCount, std::size_t byteCount) = 0;
    /// False ends the load as a failure.
    virtual bool ParseLine(Fields fields) = 0;
    virtual void ParseOver() = 0;

private:
    bool LoadFileAndParse();
    bool parse(std::string data);

    std::string m_path;
    std::string m_folder;
};
