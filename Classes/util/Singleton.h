// One instance of a class, reached from anywhere as T::getSingleton().
#pragma once

#include "util/Assert.h"

enum class SingletonCategory {
    Unowned = 0,  // created and deleted by someone other than LogicManager
    Explicit = 1, // created by hand; a second creation or a use before the first is an assertion
    Lazy = 3,     // created, and initialised with init(), by the first getSingleton()
};

template <class T, SingletonCategory Category = SingletonCategory::Explicit>
class Singleton {
public:
    Singleton(const Singleton&) = delete;
    Singleton& operator=(const Singleton&) = delete;

    static T* getSingleton() {
        if constexpr (Category == SingletonCategory::Lazy) {
            // A lazy singleton is a logic module, which hands itself to LogicManager as it is built.
            if (!s_instance)
                (new T())->init();
        }
        GAME_ASSERT_MSG(s_instance, "used before its creation");
        return static_cast<T*>(s_instance);
    }

    static bool exists() { return s_instance != nullptr; }

protected:
    Singleton() {
        GAME_ASSERT_MSG(!s_instance, "created twice");
        s_instance = this;
    }

    ~Singleton() {
        GAME_ASSERT_MSG(s_instance, "destroyed twice");
        s_instance = nullptr;
    }

private:
    static inline Singleton* s_instance = nullptr;
};

template <class T>
using SingletonManual = Singleton<T>;
