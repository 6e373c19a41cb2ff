/*
 * Keeps button state images in shared image lists. TGlyphList marks slots used or free and reuses
 * the first free slot before it grows. TGlyphCache holds a list per image size and drops a list
 * once none of its slots is used. TGlyphStrip takes the list of its image size when it makes its
 * first image, remembers each look's slot, and gives the slots and the list back when released.
 * The first strip of a kind makes the cache, and a strip destroyed while the cache holds no list
 * resets it.
 */
#include "widgets/GlyphList.h"

#include "platform/Graphics.h"
#include "platform/SysUtils.h"
#include "platform/Win32Draw.h"

#include <algorithm>

TGlyphList::TGlyphList(int width, int height) : TImageList(width, height) {}

int TGlyphList::AllocateIndex() {
    // The first free slot is reused. With none free, AddEmpty grows the list and the new slot's
    // index is the old count: with 3 slots all used, index is 3.
    auto free = std::find(FUsed.begin(), FUsed.end(), false);
    int index = static_cast<int>(free - FUsed.begin());
    if (free == FUsed.end()) {
        AddEmpty();
        FUsed.push_back(false);
    }
    FUsed[index] = true;
    return index;
}

// An image that cannot be put in gives its slot back.
int TGlyphList::PlaceImage(const std::function<void(int index)>& put) {
    int index = AllocateIndex();
    try {
        put(index);
    } catch (const EInvalidOperation&) {
        // The slot is freed before the error is raised again, and FUsedCount rises only after a
        // successful put, so a failed image never counts as used.
        FUsed[index] = false;
        throw EInvalidOperation("Unable to Replace Image");
    }
    ++FUsedCount;
    return index;
}

int TGlyphList::AddImage(const TBitmap& image, const TBitmap& mask) {
    return PlaceImage([&](int index) { Replace(index, image, &mask); });
}

int TGlyphList::AddMaskedImage(const TBitmap& image, TColor maskColor) {
    return PlaceImage([&](int index) { ReplaceMasked(index, image, ColorToRGB(maskColor)); });
}

void TGlyphList::DeleteImage(int index) {
    // An index out of range or a slot already free changes nothing, so deleting twice cannot lower
    // FUsedCount twice.
    if (index < 0 || index >= static_cast<int>(FUsed.size()) || !FUsed[index])
        return;
    FUsed[index] = false;
    --FUsedCount;
}

TGlyphList* TGlyphCache::ListOfSize(int width, int height) {
    // The newest lists are searched first; a size not found gets a new list at the end.
    for (auto list = FLists.rbegin(); list != FLists.rend(); ++list)
        if ((*list)->Width() == width && (*list)->Height() == height)
            return list->get();
    FLists.push_back(std::make_unique<TGlyphList>(width, height));
    return FLists.back().get();
}

void TGlyphCache::ReturnList(TGlyphList* list) {
    // Only a list with no used slot is erased, which destroys it; a list this cache does not hold
    // matches nothing.
    if (!list || list->UsedCount() > 0)
        return;
    std::erase_if(FLists,
                  [list](const std::unique_ptr<TGlyphList>& held) { return held.get() == list; });
}

TGlyphStrip::TGlyphStrip(std::unique_ptr<TGlyphCache>& cache, TColor transparentColor)
    : FCache(cache), FTransparentColor(transparentColor) {
    // -1 marks a look that has no image yet.
    FIndexes.fill(-1);
    if (!FCache)
        FCache = std::make_unique<TGlyphCache>();
}

TGlyphStrip::~TGlyphStrip() {
    // FGlyph's change event is cleared first, so nothing reacts to the bitmap while the strip is
    // torn down.
    FGlyph.OnChange = nullptr;
    ReleaseImages();
    if (FCache && FCache->Empty())
        FCache.reset();
}

void TGlyphStrip::SetNumGlyphs(int value) {
    if (value <= 0 || value == FNumGlyphs)
        return;
    ReleaseImages();
    FNumGlyphs = value;
    StripChanged();
}

void TGlyphStrip::ReleaseImages() {
    // Slots are freed before the list is returned, so ReturnList can find it empty and drop it.
    // FList is cleared, so the next StateImage asks the cache again.
    for (int& index : FIndexes) {
        if (index != -1 && FList)
            FList->DeleteImage(index);
        index = -1;
    }
    if (FList && FCache)
        FCache->ReturnList(FList);
    FList = nullptr;
}

TSize TGlyphStrip::CellSize() const {
    // The strip's width is split evenly by the count: a 64 by 16 strip of 4 glyphs gives 16 by 16
    // cells.
    return TSize{FGlyph.Width() / FNumGlyphs, FGlyph.Height()};
}

int TGlyphStrip::CellsOfPicture() const {
    const int width = FGlyph.Width();
    const int height = FGlyph.Height();
    // 80 by 16 gives 5 cells, 96 by 16 gives 6, which counts as 1, and 50 by 16 gives 0.
    if (height <= 0 || width % height != 0)
        return 0;
    const int cells = width / height;
    return cells > 5 ? 1 : cells;
}

int TGlyphStrip::StateImage(int look, TSize imageSize,
                            const std::function<int(TGlyphList& list)>& make) {
    int& index = FIndexes[look];
    if (index != -1)
        return index;
    const TSize cell = CellSize();
    // Without a picture, or with a cell of no size, nothing is made and the slot stays -1, so a
    // later call tries again.
    if (FGlyph.Empty() || cell.cx <= 0 || cell.cy <= 0)
        return -1;
    if (!FList)
        FList = FCache->ListOfSize(imageSize.cx, imageSize.cy);
    // The index that make returns is kept in the slot, so each look is made only once until
    // ReleaseImages clears the slots.
    index = make(*FList);
    return index;
}

void TGlyphStrip::StripChanged() {
    if (OnChange)
        OnChange(this);
}

void PaintEngraved(const std::function<void(int offset, TColor colour)>& paint) {
    paint(1, clBtnHighlight);
    paint(0, clBtnShadow);
}

void DrawButtonCaption(TCanvas& canvas, const String& caption, const TRect& rect, UINT format,
                       bool disabled) {
    // A clear brush keeps the caption from painting a background over the face.
    canvas.Brush().SetStyle(bsClear);
    if (!disabled) {
        TRect place = rect;
        DrawText(canvas, caption, place, format);
        return;
    }
    // The font colour is saved and restored after both engraved passes, since each pass sets its
    // own colour.
    const TColor fontColour = canvas.Font().Color();
    PaintEngraved([&](int offset, TColor colour) {
        TRect place = Moved(rect, offset, offset);
        canvas.Font().SetColor(colour);
        DrawText(canvas, caption, place, format);
    });
    canvas.Font().SetColor(fontColour);
}
