/*
 * Builds drawables from text such as "image:a.png,1" and, through the create functions, from ready
 * values. parseFromString() cuts the text at its first colon, finds the kind in kParsers and
 * passes the rest to that parser. Several parsers split the rest at commas and tell one form from
 * another by the number of pieces alone. Two helpers do the shared work: makeList() builds a
 * separate drawable for each state, while makeWithEffects() builds one drawable and gives it an
 * effect for each state. Nothing is remembered here between calls.
 */
#include "app/ui/drawable/DrawableFactory.h"

#include "app/ui/drawable/DrawableColorLayer.h"
#include "app/ui/drawable/DrawableDecorations.h"
#include "app/ui/drawable/DrawableImage.h"
#include "app/ui/drawable/DrawableList.h"
#include "app/ui/drawable/DrawableMirrorImage.h"
#include "app/ui/drawable/DrawableNinePatch.h"
#include "util/Assert.h"
#include "util/StringUtil.h"

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

namespace {

using Effect = ImageSelector::Selector;
using Pieces = std::vector<std::string>;

// Stands in place of a path and leaves that state, or a single image, without a picture.
constexpr std::string_view kNoPicture = "null";
// Four. The parsers recognise their forms by this count, so a further state would change how many
// pieces a description must have.
constexpr std::size_t kStateCount = kDrawableStates.size();
// A path and an effect for each state.
constexpr std::size_t kSelectorPieces = 1 + kStateCount;
// A nine-patch description may end in a rectangle, which is not used.
constexpr std::size_t kRectPieces = 4;

// The codes as written in descriptions. 0, like a number not listed here, means no flip.
enum Flip { kFlipHorizontal = 1, kFlipVertical = 2, kFlipBoth = 3 };

constexpr std::pair<std::string_view, Effect> kEffects[] = {
    {"normal", Effect::Normal},       {"light", Effect::Light}, {"super_light", Effect::SuperLight},
    {"gray", Effect::Gray},           {"dark", Effect::Dark},   {"outline", Effect::Outline},
    {"invisible", Effect::Invisible}, {"add", Effect::Add},     {"multiply", Effect::Multiply},
};

// Returns a pointer into the table itself, valid as long as the table is, or null when the name is
// not there. The match is exact, so case and spaces count.
template <class T, std::size_t N>
const T* lookUp(const std::pair<std::string_view, T> (&table)[N], std::string_view name) {
    const auto* entry = std::ranges::find(table, name, &std::pair<std::string_view, T>::first);
    return entry == std::end(table) ? nullptr : &entry->second;
}

Pieces splitArguments(std::string_view arguments) {
    Pieces pieces;
    StringUtil::split2(arguments, ",", pieces);
    return pieces;
}

// Sets both directions, so a code of 0 also undoes an earlier flip. The image must already have
// its picture, because setFlip() does nothing without a sprite.
void flip(DrawableImage& image, int code) {
    image.setFlip(code == kFlipHorizontal || code == kFlipBoth, code == kFlipVertical || code == kFlipBoth);
}

/// `make` turns a path into a T; paths beyond the last state are ignored.
template <class T, class Paths, class Make>
DrawableList<T>* makeList(GameContext* context, const Paths& paths, Make make) {
    // The position of a path decides its state, and a "null" still takes up its position:
    // "a,null,b" fills the first and third states and leaves the second and fourth empty.
    auto* list = new DrawableList<T>(context);
    for (std::size_t i = 0; i < std::min(paths.size(), kStateCount); ++i) {
        // Indexed through begin() because createImageList() passes a std::initializer_list, which
        // has no operator[].
        const std::string_view path = paths.begin()[i];
        if (path != kNoPicture)
            list->insert(kDrawableStates[i], make(path));
    }
    return list;
}

// Makes its items with plain new, so they do not pass through DrawableManager as those of
// createImageList() do.
template <class T>
DrawableList<T>* makeList(GameContext* context, const Pieces& paths) {
    return makeList<T>(context, paths, [context](std::string_view path) { return new T(context, path); });
}

// One to three pieces are a path, a flip code and a size factor: "a.png,2,0.5" is flipped
// vertically and asks for half its natural size. Four pieces are a path for each state, and a
// fifth is a flip code for all of them: "a,b,c,d,1" flips each picture horizontally.
template <class Image>
Drawable* parseImage(GameContext* context, std::string_view arguments) {
    const Pieces pieces = splitArguments(arguments);
    // A piece that was left out counts as 0, which means no flip.
    const auto numberAt = [&](std::size_t i) { return i < pieces.size() ? StringUtil::toInt(pieces[i]) : 0; };
    if (pieces.size() > kStateCount + 1)
        return nullptr;
    if (pieces.size() >= kStateCount) {
        // The list is a DrawableImage even when its items are DrawableHSVImage. It reads no more
        // than four paths, so the flip code in fifth place is not taken for a picture.
        return makeList<DrawableImage>(context, pieces, [&](std::string_view path) {
            Image* image = Image::create(context, path);
            flip(*image, numberAt(kStateCount));
            return image;
        });
    }

    // The picture comes before the flip, which acts on the sprite that is there at that moment.
    Image* image = Image::create(context);
    if (pieces[0] != kNoPicture)
        image->setImage(pieces[0]);
    flip(*image, numberAt(1));
    if (pieces.size() > 2)
        image->setSizeFactor(StringUtil::toFloat(pieces[2]));
    return image;
}

// One or four paths, each form with or without the four numbers of a rectangle. Five pieces are
// therefore one path and a rectangle, and eight are four paths and a rectangle. The numbers are
// skipped: the first form reads pieces[0] alone, and makeList() stops after the fourth path.
Drawable* parse9Patch(GameContext* context, std::string_view arguments) {
    const Pieces pieces = splitArguments(arguments);
    if (pieces.size() == 1 || pieces.size() == 1 + kRectPieces)
        return new DrawableNinePatch(context, pieces[0]);
    if (pieces.size() == kStateCount || pieces.size() == kStateCount + kRectPieces)
        return makeList<DrawableNinePatch>(context, pieces);
    return nullptr;
}

// Two or three paths are accepted as well, and the states after them stay empty. Paths after the
// fourth are ignored.
Drawable* parseMirrorImage(GameContext* context, std::string_view arguments) {
    const Pieces pieces = splitArguments(arguments);
    if (pieces.size() == 1)
        return new DrawableMirrorImage(context, pieces[0]);
    return makeList<DrawableMirrorImage>(context, pieces);
}

// Needs at least kSelectorPieces pieces, which the callers check first, since it reads pieces[0]
// to pieces[4] without a test.
template <class T>
T* makeWithEffects(GameContext* context, const Pieces& pieces) {
    T* image = new T(context, pieces[0]);
    for (std::size_t i = 0; i < kStateCount; ++i) {
        // A word that is not in kEffects is passed over, and no effect is set for that state.
        if (const Effect* effect = lookUp(kEffects, pieces[1 + i]))
            image->setStateEffect(kDrawableStates[i], *effect);
    }
    return image;
}

// A path, four effect names and perhaps a flip code: "a.png,normal,light,gray,dark,2" has six
// pieces and is flipped vertically.
Drawable* parseImageSelector(GameContext* context, std::string_view arguments) {
    const Pieces pieces = splitArguments(arguments);
    const bool hasFlip = pieces.size() == kSelectorPieces + 1;
    const bool complete = hasFlip || pieces.size() == kSelectorPieces;
    GAME_ASSERT(complete);
    if (!complete)
        return nullptr;
    auto* image = makeWithEffects<DrawableImage>(context, pieces);
    if (hasFlip)
        flip(*image, StringUtil::toInt(pieces.back()));
    return image;
}

// Takes exactly five pieces. Unlike "image_selector", these kinds have no flip code.
template <class T>
Drawable* parseSelector(GameContext* context, std::string_view arguments) {
    const Pieces pieces = splitArguments(arguments);
    GAME_ASSERT(pieces.size() == kSelectorPieces);
    return pieces.size() == kSelectorPieces ? makeWithEffects<T>(context, pieces) : nullptr;
}

// A path and perhaps a blur size. Without the second piece the glow keeps its default of 2.
Drawable* parseGlowImage(GameContext* context, std::string_view arguments) {
    Pieces pieces;
    StringUtil::splitstr(arguments, ',', pieces);
    if (pieces.size() > 2)
        return nullptr;
    auto* glow = new DrawableGlowImage(context, pieces[0]);
    if (pieces.size() == 2)
        glow->setBlurSize(StringUtil::toFloat(pieces[1]));
    return glow;
}

// The selector comes from the cache of parseColor4B() and may serve other layers too, so it does
// not belong to this layer or to its context.
Drawable* parseColorLayer(GameContext* context, std::string_view arguments) {
    const auto* colors = DrawableFactory::parseColor4B(context, arguments);
    return colors ? new DrawableColorLayer(context, colors) : nullptr;
}

// The enumerators are the positions of the pieces, so "more than kY" means at least four. The
// fifth piece is optional, and a word other than "add" there changes nothing.
Drawable* parseGradient(GameContext* context, std::string_view arguments) {
    enum { kStart, kEnd, kX, kY, kBlend };
    const Pieces pieces = splitArguments(arguments);
    GAME_ASSERT(pieces.size() > kY);
    if (pieces.size() <= kY || pieces.size() > kBlend + 1)
        return nullptr;
    auto* gradient = new DrawableGradientLayer(context, DrawableFactory::parsePlainColor4B(pieces[kStart]),
                                               DrawableFactory::parsePlainColor4B(pieces[kEnd]),
                                               {StringUtil::toFloat(pieces[kX]), StringUtil::toFloat(pieces[kY])});
    // Despite its name, "add" multiplies.
    if (pieces.size() > kBlend && pieces[kBlend] == "add")
        gradient->setBlendFunc(engine::kBlendMultiply);
    return gradient;
}

// Exactly a file, a width and a height. The lengths are read as whole numbers and then widened to
// float.
Drawable* parseParticle(GameContext* context, std::string_view arguments) {
    enum { kFile, kWidth, kHeight, kPieces };
    const Pieces pieces = splitArguments(arguments);
    GAME_ASSERT(pieces.size() >= kPieces);
    if (pieces.size() != kPieces)
        return nullptr;
    const auto lengthAt = [&](std::size_t i) { return static_cast<float>(StringUtil::toInt(pieces[i])); };
    return new DrawableParticle(context, pieces[kFile], {lengthAt(kWidth), lengthAt(kHeight)});
}

// The whole text is one path and is not split, so a comma would be part of the name.
Drawable* parseRepeatImage(GameContext* context, std::string_view path) {
    return path.empty() ? nullptr : new DrawableRepeatImage(context, path);
}

using Parser = Drawable* (*)(GameContext*, std::string_view arguments);

// To add a kind, write its parser above and give it a row here. lookUp() takes the first row that
// matches, so names must be unique.
constexpr std::pair<std::string_view, Parser> kParsers[] = {
    {"image", parseImage<DrawableImage>},
    {"image_hsv", parseImage<DrawableHSVImage>},
    {"9patch", parse9Patch},
    {"mirror_image", parseMirrorImage},
    {"image_selector", parseImageSelector},
    {"9patch_selector", parseSelector<DrawableNinePatch>},
    {"mirror_selector", parseSelector<DrawableMirrorImage>},
    {"glow_image", parseGlowImage},
    {"color_layer", parseColorLayer},
    {"gradient", parseGradient},
    {"particle", parseParticle},
    {"repeat_image", parseRepeatImage},
};

} // namespace

// Cuts at the first colon only, so later ones reach the parser: "color_layer:FF000000" gives the
// kind "color_layer" and the arguments "FF000000". Without a colon the whole text is both the kind
// and the arguments.
Drawable* DrawableFactory::parseFromString(GameContext* context, std::string_view text) {
    const std::size_t colon = text.find(':');
    const Parser* parser = lookUp(kParsers, text.substr(0, colon));
    return parser ? (*parser)(context, colon == std::string_view::npos ? text : text.substr(colon + 1)) : nullptr;
}

// DrawableImage::create() may hand back a recycled image of the same path while a list builds its
// items.
Drawable* DrawableFactory::createImageList(GameContext* context, std::initializer_list<std::string_view> paths) {
    return makeList<DrawableImage>(context, paths,
                                   [context](std::string_view path) { return DrawableImage::create(context, path); });
}

// Makes a new selector that belongs to the context, where parseColorLayer() uses a cached one.
Drawable* DrawableFactory::createColorLayer(GameContext* context, engine::Color4B color) {
    return new DrawableColorLayer(context, createColor4BSelector(context, color));
}

Drawable* DrawableFactory::createColorLayer(GameContext* context, const PerState<engine::Color4B>& colors) {
    return new DrawableColorLayer(context, createColor4BSelector(context, colors));
}
