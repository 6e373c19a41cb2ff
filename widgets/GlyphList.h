#pragma once
// The image lists that button glyphs keep their state images in: one list per image size, shared
// by every glyph of a kind through a cache, each list reusing the slots that glyphs give back; the
// glyph strip that both kinds of button cut their state images from, and the engraved look that
// their disabled captions and drop-down marks share.

#include "platform/Classes.h"
#include "platform/Graphics.h"
#include "platform/ImgList.h"
#include "platform/Messages.h"

#include <array>
#include <functional>
#include <memory>
#include <vector>

// An image list of one image size whose freed slots are used again before it grows.
class TGlyphList : public TImageList {
public:
    TGlyphList(int width, int height);
    // The image with the mask's white pixels left out, in a free slot; returns the slot.
    int AddImage(const TBitmap& image, const TBitmap& mask);
    // The image with its pixels of maskColor left out. Both raise EInvalidOperation "Unable to
    // Replace Image" when the image cannot be put there, and the slot stays free.
    int AddMaskedImage(const TBitmap& image, TColor maskColor);
    // The slot is free again; its image stays for reuse.
    void DeleteImage(int index);
    int UsedCount() const { return FUsedCount; }

private:
    int AllocateIndex();
    int PlaceImage(const std::function<void(int index)>& put);

    std::vector<bool> FUsed;
    int FUsedCount = 0;
};

// The glyph lists of every size that the glyphs of one kind share.
class TGlyphCache : public TObject {
public:
    TGlyphList* ListOfSize(int width, int height);
    // Frees the list once it holds no image.
    void ReturnList(TGlyphList* list);
    bool Empty() const { return FLists.empty(); }

private:
    std::vector<std::unique_ptr<TGlyphList>> FLists;
};

// A button's glyph: a strip of up to five cells, one for each look of the button, cut into an
// image for each look on first need. The images sit in the lists of the cache that the glyphs of
// one kind share; the cache is made with the kind's first glyph and freed with its last.
class TGlyphStrip : public TObject {
public:
    TGlyphStrip(const TGlyphStrip&) = delete;
    TGlyphStrip& operator=(const TGlyphStrip&) = delete;

    // The strip; a picture loaded into it drops the images made so far.
    TBitmap& Glyph() { return FGlyph; }
    int NumGlyphs() const { return FNumGlyphs; }
    // 0 and the current count change nothing.
    void SetNumGlyphs(int value);
    TColor TransparentColor() const { return FTransparentColor; }
    // Gives the images back to their list.
    void ReleaseImages();
    TGlyphList* ImageList() const { return FList; }

    // The images changed: the button repaints.
    TNotifyEvent OnChange;

protected:
    // cache: where the kind keeps its cache.
    TGlyphStrip(std::unique_ptr<TGlyphCache>& cache, TColor transparentColor);
    ~TGlyphStrip() override;

    void SetTransparentColor(TColor value) { FTransparentColor = value; }
    TSize CellSize() const;
    // The count of cells that the picture's shape gives: its width over its height, 1 from 6
    // up; 0 (no count) when the width is not a whole multiple of the height.
    int CellsOfPicture() const;
    // The index of the look's image: made by make in the list of the image size the first time,
    // then kept; -1 without a glyph.
    int StateImage(int look, TSize imageSize, const std::function<int(TGlyphList& list)>& make);
    // The strip or its count of cells changed; tells OnChange.
    virtual void StripChanged();

private:
    std::unique_ptr<TGlyphCache>& FCache;
    TBitmap FGlyph;
    TColor FTransparentColor;
    int FNumGlyphs = 1;
    std::array<int, 5> FIndexes;
    TGlyphList* FList = nullptr;
};

// The disabled look of a caption or a mark: paint is called with the highlight colour one pixel
// down and right of its place, then with the shadow colour in place.
void PaintEngraved(const std::function<void(int offset, TColor colour)>& paint);
// A button's caption over what is drawn already, engraved when disabled.
void DrawButtonCaption(TCanvas& canvas, const String& caption, const TRect& rect, UINT format,
                       bool disabled);
