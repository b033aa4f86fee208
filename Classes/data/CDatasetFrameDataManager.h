// The animations of the frame-data XML files, by id. It has no lock: query it only once `LoadData` has returned.
#pragma once

#include "data/FrameAnmi.h"

#include <map>
#include <string>
#include <vector>

class CDatasetFrameDataManager {
public:
    using Animations = std::map<int, FrameAnmi>;

    void insertPath(std::string path);
    /// Reads the files in order; the first definition of an id wins. A missing or broken file gives the animations
    /// that it completed, and is no failure.
    bool LoadData();
    /// Keeps the paths.
    bool UnloadData();

    /// Null when there is none.
    const FrameAnmi* Query(int id) const;
    const Animations& getAll() const { return m_animations; }

    /// Replaces an animation with the same id.
    void addFrameAnim(const FrameAnmi& animation);
    void remove(int id);

private:
    std::vector<std::string> m_paths;
    Animations m_animations;
};
