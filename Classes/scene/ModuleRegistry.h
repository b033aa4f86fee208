// Which class and which name belong to each window id. A window enters itself from its own source file:
//     const ModuleRegistration<Backpack> registration(MODULE_BACKPACK);
#pragma once

#include "app/ModuleID.h"

#include <string_view>

class ModuleBase;

class ModuleRegistry {
public:
    // Gives a new window with one reference, which the caller takes over.
    using Factory = ModuleBase* (*)();

    static void add(ModuleID id, Factory factory);
    static Factory find(ModuleID id);

    // "MODULE_NULL" and MODULE_NULL stand for anything unknown.
    static std::string_view nameOf(ModuleID id);
    static ModuleID idOf(std::string_view name);
};

template <class WindowClass>
struct ModuleRegistration {
    explicit ModuleRegistration(ModuleID id) {
        ModuleRegistry::add(id, []() -> ModuleBase* { return new WindowClass; });
    }
};
