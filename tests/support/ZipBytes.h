// Makes zip archives for tests, hostile ones included: names go in as they stand.
#pragma once

#include <string>
#include <vector>

struct ZipFile {
    std::string name;
    std::string bytes;
};

std::string zipBytes(const std::vector<ZipFile>& files);
