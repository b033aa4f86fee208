// One feeding: sends the request, and keeps the feeding show open until it has played and the server has answered.
#pragma once

#include "game/common/Scope.h"

#include <cstdint>
#include <functional>

class PetMeal : private Scope {
public:
    explicit PetMeal(std::function<void()> onFinished = {});
    ~PetMeal();

    void serve(std::uint64_t petId, std::uint64_t foodUid, int count);

private:
    enum Step : unsigned { kAnswer = 1, kShow = 2 };

    void complete(Step step);

    std::function<void()> m_onFinished;
    unsigned m_awaited = 0;
};
