/*
 * Logs refused texts, and withdraws a toast by its text, looked up again from the id.
 */
#include "util/CommonTexts.h"

#include "engine/core/Log.h"

void logNamelessText(int id) {
    engine::logWarning("text {} not shown: a name that it would give is empty", id);
}

void withdrawText(int id) {
    Toast::withdraw(clientText(id));
}

void withdrawTip(int id) {
    Toast::withdraw(tipText(id));
}
