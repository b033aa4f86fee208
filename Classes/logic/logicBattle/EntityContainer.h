// The world's entities of one kind, in the order of their arrival, each held alive and found by its object id.
#pragma once

#include "engine/core/RefPtr.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <utility>
#include <vector>

template <class Entity>
class EntityContainer {
public:
    // Counts its way through, so a loop's body may add and remove entities.
    class Iterator {
    public:
        explicit Iterator(const EntityContainer& container) : m_container(&container) {}

        Entity* operator*() const { return m_container->getEntityByIndex(m_index); }
        void operator++() { ++m_index; }
        bool operator==(std::nullptr_t) const { return m_index >= m_container->size(); }

    private:
        const EntityContainer* m_container;
        int m_index = 0;
    };

    Iterator begin() const { return Iterator(*this); }
    std::nullptr_t end() const { return nullptr; }
    int size() const { return static_cast<int>(m_entries.size()); }
    bool empty() const { return m_entries.empty(); }

    // Both give null when there is no such entity.
    Entity* getEntity(std::uint64_t id) const {
        const auto entry = find(id);
        return entry == m_entries.end() ? nullptr : entry->entity.get();
    }
    Entity* getEntityByIndex(int index) const {
        return index >= 0 && index < size() ? m_entries[index].entity.get() : nullptr;
    }

    // Gives the entity that id, without looking whether another has it. Returns it, or null for id 0 or no entity.
    Entity* addEntity(std::uint64_t id, engine::RefPtr<Entity> entity) {
        if (id == 0 || !entity) {
            return nullptr;
        }
        entity->setObjectId(id);
        return m_entries.emplace_back(Entry{id, std::move(entity)}).entity.get();
    }

    // Hands over the first entity with that id, so that the caller may go on using it.
    engine::RefPtr<Entity> removeEntity(std::uint64_t id) {
        const auto entry = find(id);
        if (entry == m_entries.end()) {
            return nullptr;
        }
        engine::RefPtr<Entity> removed = entry->entity;
        m_entries.erase(entry);
        return removed;
    }

    // The list is empty before the first destructor runs, which may look into it.
    void removeAllEntity() { std::exchange(m_entries, {}); }

private:
    struct Entry {
        std::uint64_t id;
        engine::RefPtr<Entity> entity;
    };

    auto find(std::uint64_t id) const { return std::ranges::find(m_entries, id, &Entry::id); }

    std::vector<Entry> m_entries;
};
