// The arguments handed to a scene when it is started. Today a scene only asks whether it was given one.
#pragma once

#include <list>
#include <map>

class Intent {
public:
    // The intent manager owns the result until the scene that receives it lets go of it.
    static Intent* create();

    explicit Intent(int id) : m_id(id) {}

    int getId() const { return m_id; }
    int getInt(int key, int fallback) const;
    bool getBoolean(int key, bool fallback) const;

private:
    std::map<int, int> m_ints;
    std::map<int, bool> m_bools;
    int m_id;
};

class IntentManager {
public:
    static IntentManager* getInstance();

    Intent* createIntent();
    void destoryIntent(Intent* intent);

private:
    std::list<Intent> m_intents;
    int m_nextId = 0;
};
