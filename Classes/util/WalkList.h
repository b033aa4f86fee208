// An ordered list of borrowed pointers that may be changed, and even destroyed, by the code that a walk calls.
#pragma once

#include <algorithm>
#include <cstddef>
#include <vector>

template <class T>
class WalkList {
public:
    WalkList() = default;
    WalkList(const WalkList&) = delete;
    WalkList& operator=(const WalkList&) = delete;

    ~WalkList() {
        for (Walk* walk = m_walk; walk; walk = walk->outer) {
            walk->next = walk->end = 0;
            walk->listGone = true;
        }
    }

    void add(T* item) { m_items.push_back(item); }

    void remove(const T* item) {
        const auto found = std::find(m_items.begin(), m_items.end(), item);
        if (found == m_items.end()) {
            return;
        }
        const auto index = static_cast<std::size_t>(found - m_items.begin());
        m_items.erase(found);
        for (Walk* walk = m_walk; walk; walk = walk->outer) {
            walk->next -= index < walk->next ? 1 : 0;
            walk->end -= index < walk->end ? 1 : 0;
        }
    }

    // Items removed during the walk are skipped; items added during it wait for the next one.
    template <class Visit>
    void forEach(Visit visit) {
        Walk walk{0, m_items.size(), m_walk};
        m_walk = &walk;
        while (walk.next < walk.end) {
            visit(*m_items[walk.next++]);
        }
        if (!walk.listGone) {
            m_walk = walk.outer;
        }
    }

private:
    struct Walk {
        std::size_t next;
        std::size_t end;
        Walk* outer;
        bool listGone = false;
    };

    std::vector<T*> m_items;
    Walk* m_walk = nullptr;
};
