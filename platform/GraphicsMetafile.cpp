// The metafile: a page recorded on the printer, kept to be drawn again at any size.

#include "platform/DisplayText.h"
#include "platform/FileUtils.h"
#include "platform/Graphics.h"
#include "platform/GraphicsPrivate.h"
#include "platform/PrinterDevice.h"

#include <QPainter>

TMetafile::TMetafile() = default;

TMetafile::~TMetafile() = default;

int TMetafile::Width() const {
    return FPicture ? FPicture->Page().PrintableWidth : 0;
}

int TMetafile::Height() const {
    return FPicture ? FPicture->Page().PrintableHeight : 0;
}

bool TMetafile::Empty() const {
    return !FPicture;
}

// The page is read as the current printer draws it, so its fonts keep their size on paper.
void TMetafile::LoadFromFile(const String& fileName) {
    if (!FileExists(fileName))
        throw EFOpenError("Cannot open file \"" + fileName + "\". No such file.");
    auto picture = std::make_unique<TPagePicture>(Printer().Page());
    if (!LoadRecordedPage(fileName, *picture))
        throw EInvalidGraphic("The picture \"" + fileName +
                              "\" cannot be read: it is damaged or of a kind not supported.");
    FPicture = std::move(picture);
    Changed();
}

void TMetafile::SaveToProgramFile(const String& fileName) const {
    if (!FPicture || !FPicture->save(DisplayText(fileName)))
        throw EFCreateError("Cannot create file \"" + fileName + "\".");
}

// Only the part of the page that the canvas lets through is drawn, however large the rectangle.
void TMetafile::Draw(TCanvas& canvas, const TRect& rect) const {
    if (!FPicture)
        return;
    PaintOnCanvas(canvas, [&](QPainter& painter) {
        painter.translate(rect.Left, rect.Top);
        DrawStretched(painter, *FPicture, rect.Width(), rect.Height());
    });
}
