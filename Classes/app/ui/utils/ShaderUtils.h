// The game's shared fragment programs, by file name. They are built again when the game returns to the foreground.
#pragma once

#include "engine/core/RefPtr.h"
#include "engine/core/Subscription.h"

#include <functional>
#include <map>
#include <string>
#include <string_view>

namespace engine {
class ShaderProgram;
}

class ShaderUtils {
public:
    static constexpr std::string_view kColor = "shader/color.fsh";
    static constexpr std::string_view kGray = "shader/gray.fsh";
    static constexpr std::string_view kBloom = "shader/bloom.fsh";
    static constexpr std::string_view kHighBloom = "shader/highbloom.fsh";
    static constexpr std::string_view kHsv = "shader/hsv.fsh";
    static constexpr std::string_view kScanLight = "shader/scan_light.fsh";
    // These two are added by the sprites that use them.
    static constexpr std::string_view kBlur = "shader/blur.fsh";
    static constexpr std::string_view kOuterBloom = "shader/out_bloom.fsh";

    ShaderUtils();
    static ShaderUtils* getInstance();

    void addFragShader(std::string_view file);
    /// Null for a file that has not been added.
    engine::ShaderProgram* getShader(std::string_view file) const;

private:
    static void initShader(engine::ShaderProgram& program, std::string_view file);
    void listenToForeground();

    std::map<std::string, engine::RefPtr<engine::ShaderProgram>, std::less<>> m_programs;
    engine::Subscription m_foreground;
};
