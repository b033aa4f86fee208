/*
 * Keeps one program object for each file name and fills it from the file's text, once when it is
 * added and again at every return to the foreground.
 */
#include "app/ui/utils/ShaderUtils.h"

#include "engine/core/Immortal.h"
#include "engine/core/Log.h"
#include "engine/core/Notifications.h"
#include "engine/io/FileSystem.h"
#include "engine/render/ShaderProgram.h"

#include <utility>

ShaderUtils::ShaderUtils()
    : m_foreground(engine::observeNotification(engine::kEventComeToForeground, [this] { listenToForeground(); })) {
    for (const std::string_view file : {kColor, kGray, kBloom, kHighBloom, kHsv, kScanLight})
        addFragShader(file);
}

ShaderUtils* ShaderUtils::getInstance() {
    // Nodes only borrow their programs, and static contexts keep nodes until exit.
    static engine::Immortal<ShaderUtils> instance;
    return &*instance;
}

void ShaderUtils::addFragShader(std::string_view file) {
    if (m_programs.contains(file))
        return;
    auto program = engine::makeRef<engine::ShaderProgram>(std::string(file));
    initShader(*program, file);
    // The program is kept even when its file could not be read, so `getShader` still finds it and
    // the next return to the foreground tries again.
    m_programs.emplace(file, std::move(program));
}

engine::ShaderProgram* ShaderUtils::getShader(std::string_view file) const {
    const auto entry = m_programs.find(file);
    return entry == m_programs.end() ? nullptr : entry->second.get();
}

void ShaderUtils::initShader(engine::ShaderProgram& program, std::string_view file) {
    if (auto source = engine::FileSystem::instance().read(file))
        program.setSource(std::move(*source));
    else
        engine::logError("Cannot read the fragment program {}", file);
}

void ShaderUtils::listenToForeground() {
    // Refilling the same objects keeps the pointers that sprites have borrowed valid.
    for (const auto& [file, program] : m_programs)
        initShader(*program, file);
}
