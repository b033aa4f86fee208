/*
 * Keeps all created intents in one list, hands out pointers to them and answers a missing key with
 * the caller's fallback.
 */
#include "app/Intent.h"

namespace {

template <class Value>
Value valueOr(const std::map<int, Value>& values, int key, Value fallback) {
    const auto found = values.find(key);
    return found != values.end() ? found->second : fallback;
}

} // namespace

Intent* Intent::create() {
    return IntentManager::getInstance()->createIntent();
}

int Intent::getInt(int key, int fallback) const {
    return valueOr(m_ints, key, fallback);
}

bool Intent::getBoolean(int key, bool fallback) const {
    return valueOr(m_bools, key, fallback);
}

IntentManager* IntentManager::getInstance() {
    static IntentManager instance;
    return &instance;
}

Intent* IntentManager::createIntent() {
    return &m_intents.emplace_back(m_nextId++);
}

void IntentManager::destoryIntent(Intent* intent) {
    if (intent) {
        // The id is copied first, because the argument points into the very element that remove_if
        // destroys.
        m_intents.remove_if([id = intent->getId()](const Intent& listed) { return listed.getId() == id; });
    }
}
