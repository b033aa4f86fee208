// A pool from which objects that are no longer in use are handed out again by key, and the base of those objects.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

class GameContext;
class RefContainer;

class RefObject {
public:
    RefObject() = default;
    RefObject(const RefObject&) = delete;
    RefObject& operator=(const RefObject&) = delete;
    virtual ~RefObject();

    /// Joins the container, if it is active.
    void setContainer(RefContainer* container);

protected:
    const std::string& getKey() const { return m_key; }
    void setKey(std::string_view key) { m_key = key; }

private:
    friend class RefContainer;

    virtual bool isUsed() const = 0;
    virtual const GameContext* getRefContext() const = 0;
    /// Undoes whatever the last user changed.
    virtual void onRecycled() = 0;

    RefContainer* m_container = nullptr;
    std::string m_key;
    std::uint64_t m_stamp = 0;
};

/// Borrows its objects, which leave it when they are destroyed, and must outlive them.
class RefContainer {
public:
    void activate() { m_active = true; }
    /// Also starts a new generation: an object is handed out at most once in each.
    void deactivate();

    /// An unused object of that context and key; null when there is none, or the container is not active.
    RefObject* getRefObject(const GameContext* context, std::string_view key);
    void remove(RefObject* object);

private:
    friend class RefObject;

    std::vector<RefObject*> m_objects;
    std::uint64_t m_generation = 1;
    bool m_active = false;
};
