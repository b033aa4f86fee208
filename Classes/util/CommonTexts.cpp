#include "util/CommonTexts.h"

#include "engine/core/Log.h"

void logNamelessText(int id) {
    engine::logWarning("text {} not shown: a name that it would give is empty", id);
}
