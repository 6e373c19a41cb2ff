/*
 * Holds a GIF picture as a data block (global colour table, comment, aspect) that images can
 * share, plus a list of frames that each image owns. Assign shares the data block, and
 * WritableData copies it before a change. Writing encodes the frames that still lack data and
 * works out the screen size. It then lays out the header, the global table, the loop block, each
 * frame's extensions and descriptor, the comment and the trailer. Streams, files and the clipboard
 * write through ImageBytes and read through LoadGifData.
 */
#include "services/QmGIF.h"
#include "services/QmGIFPrivate.h"

#include "platform/FileUtils.h"
#include "platform/WriteGate.h"
#include "widgets/Vclutils.h"

#include <algorithm>

using namespace QmGIFPrivate;

TColourMapping GifColourMapping = cmFrequency;
bool GifLoadDamagedData = false;
// Registered when the program's globals are initialised; RegisterClipboardFormat gives the same id
// for the same name in every process.
const UINT CF_GIF = RegisterClipboardFormat("GIF Image");

namespace {

// Copies the stream's whole memory, whatever its position.
String BytesOf(TMemoryStream& stream) {
    return String(static_cast<const char*>(stream.Memory()), static_cast<size_t>(stream.Size()));
}

TMemoryStream StreamOf(const String& bytes) {
    TMemoryStream stream;
    stream.WriteBuffer(bytes.data(), static_cast<int>(bytes.size()));
    stream.SetPosition(0);
    return stream;
}

// Low byte first: 300 gives 0x2C, then 0x01.
void PutWord(String& out, int value) {
    out += static_cast<char>(value & 0xFF);
    out += static_cast<char>((value >> 8) & 0xFF);
}

// Three bytes per colour in red, green, blue order, so 256 colours take 768 bytes.
void PutColourTable(String& out, const std::vector<TColor>& table) {
    for (TColor c : table) {
        out += static_cast<char>(GetRValue(c));
        out += static_cast<char>(GetGValue(c));
        out += static_cast<char>(GetBValue(c));
    }
}

// Each line one sub-block (cut to 255 bytes, empty lines left out), then the terminator.
void PutSubBlocks(String& out, const TStrings& lines) {
    for (int i = 0; i < lines.Count(); ++i) {
        String line = lines[i].substr(0, 255);
        if (line.empty())
            continue;
        out += static_cast<char>(line.size());
        out += line;
    }
    out += '\0';
}

// The fixed part is padded with zeros or cut to its kind's size. A graphic-control extension ends
// there; every other kind is followed by its lines as sub-blocks.
void PutExtension(String& out, const TExtension& extension) {
    out += '!';
    out += static_cast<char>(TExtension::Label(extension.Kind));
    String fixed = extension.Fixed;
    fixed.resize(TExtension::FixedSize(extension.Kind), '\0');
    out += fixed;
    if (extension.Kind != ekGraphicControl)
        PutSubBlocks(out, extension.Lines);
}

} // namespace

void RegisterGifPictureFormats() {
    const auto maker = [] { return std::make_unique<TGIFImage>(); };
    TPicture::RegisterFileFormat("gif", "CompuServe GIF Image", maker);
    TPicture::RegisterClipboardFormat(CF_GIF, maker);
}

TGIFImage::TGIFImage() {
    ResetToEmpty();
}

TGIFImage::~TGIFImage() = default;

TGIFData& TGIFImage::WritableData() {
    // Copy on write: data shared with another image after Assign is copied before a change, so the
    // other image keeps its own. After that, Equals no longer matches the two.
    if (FData.use_count() > 1) {
        auto copy = std::make_shared<TGIFData>();
        copy->Comment.Assign(FData->Comment);
        copy->Aspect = FData->Aspect;
        copy->Bits = FData->Bits;
        copy->ColourResolution = FData->ColourResolution;
        copy->ColourTable = FData->ColourTable;
        FData = copy;
    }
    return *FData;
}

TStrings& TGIFImage::Comment() {
    return WritableData().Comment;
}

void TGIFImage::ResetToEmpty() {
    // A new block rather than clearing the old one, which other images may share.
    FData = std::make_shared<TGIFData>();
    FFrames.clear();
    CurrentFrame = -1;
    ScreenSize = TSize{0, 0};
    ScreenBackground = clNone;
    LoopEnabled = false;
    LoopCount = 1;
    FormatVersion = 0;
}

int TGIFImage::AppendFrame(const TGraphic& graphic) {
    FFrames.push_back(std::make_unique<TGIFFrame>(this));
    FFrames.back()->Assign(graphic);
    CurrentFrame = FrameCount() - 1;
    // A first frame sets version 1 and any further frame sets version 2; ImageBytes writes version
    // 2 as GIF89a and any other version as GIF87a.
    if (FormatVersion == 0)
        FormatVersion = 1;
    if (FrameCount() > 1)
        FormatVersion = 2;
    Changed();
    return CurrentFrame;
}

TGIFFrame* TGIFImage::ShownFrame() const {
    if (CurrentFrame >= 0 && CurrentFrame < FrameCount())
        return FFrames[CurrentFrame].get();
    // A CurrentFrame outside the list falls back to the first frame.
    return FFrames.empty() ? nullptr : FFrames[0].get();
}

bool TGIFImage::Empty() const {
    TGIFFrame* frame = ShownFrame();
    // A frame with neither a decoded bitmap nor encoded data counts as empty.
    return !frame || (!frame->HasBitmap() && frame->Item().Data.empty());
}

int TGIFImage::Width() const {
    TGIFFrame* frame = ShownFrame();
    if (!frame)
        return 0;
    // The decoded bitmap's size takes precedence over the encoded item's size.
    return frame->HasBitmap() ? frame->FBitmap->Width() : frame->Item().Width;
}

int TGIFImage::Height() const {
    TGIFFrame* frame = ShownFrame();
    if (!frame)
        return 0;
    return frame->HasBitmap() ? frame->FBitmap->Height() : frame->Item().Height;
}

void TGIFImage::SetWidth(int /*value*/) {
    RaiseGifError("Cannot change the Size of a GIF image");
}

void TGIFImage::SetHeight(int /*value*/) {
    RaiseGifError("Cannot change the Size of a GIF image");
}

bool TGIFImage::Equals(const TGraphic& other) const {
    auto* image = dynamic_cast<const TGIFImage*>(&other);
    // Images match only while they share one data block; the frames are not compared.
    return image && image->FData == FData;
}

void TGIFImage::Draw(TCanvas& canvas, const TRect& rect) const {
    TGIFFrame* frame = ShownFrame();
    if (!frame)
        return;
    TBitmap& bitmap = frame->DecodedBitmap();
    if (bitmap.Empty())
        return;
    // Transparency selects the frame's TransparentKey, otherwise NoTransparentColor, and the whole
    // bitmap is stretched into rect.
    TColor key = Transparent() ? frame->TransparentKey : NoTransparentColor;
    DrawBitmapPartStretched(canvas, rect.Left, rect.Top, WidthOfRect(rect), HeightOfRect(rect),
                            TRect{0, 0, bitmap.Width(), bitmap.Height()}, bitmap, key);
}

void TGIFImage::ReportProgress(TProgressStage stage, int percent, bool redraw, const TRect& rect,
                               const String& message) {
    if (ProgressHandler)
        ProgressHandler(this, stage, percent, redraw, rect, message);
}

// ---- Assigning

void TGIFImage::Assign(const TGIFImage& source) {
    // Without this guard, the frames would be cleared before being copied from themselves.
    if (&source == this)
        return;
    // Shared, not copied; WritableData separates the two when one of them changes.
    FData = source.FData;
    FFrames.clear();
    for (const auto& frame : source.FFrames) {
        FFrames.push_back(std::make_unique<TGIFFrame>(this));
        FFrames.back()->Assign(*frame);
    }
    FormatVersion = source.FormatVersion;
    CurrentFrame = source.CurrentFrame;
    ScreenSize = source.ScreenSize;
    ScreenBackground = source.ScreenBackground;
    LoopEnabled = source.LoopEnabled;
    LoopCount = source.LoopCount;
    SetTransparent(source.Transparent());
    Changed();
}

void TGIFImage::Assign(const TGIFFrame& source) {
    // The copy is made before ResetToEmpty, which frees this image's frames, including source if
    // it is one of them.
    auto copy = std::make_unique<TGIFFrame>(this);
    copy->Assign(source);
    ResetToEmpty();
    // A frame that uses its owner's global colour table brings that table and its bit count along.
    if (source.Owner() && !source.OwnColourTable) {
        FData->Bits = source.Owner()->FData->Bits;
        FData->ColourTable = source.Owner()->FData->ColourTable;
    }
    FFrames.push_back(std::move(copy));
    CurrentFrame = 0;
    FormatVersion = 1;
    Changed();
}

void TGIFImage::Assign(const TBitmap& source) {
    ResetToEmpty();
    AppendFrame(source);
}

// A jiffy is 1/60 s; display times beyond 16 bits of milliseconds keep the longest that fits.
void TGIFImage::Assign(const TAnimatedCursorImage& source) {
    ResetToEmpty();
    ScreenBackground = clWindow;
    for (int i = 0; i < source.EntryCount(); ++i) {
        AppendFrame(source.FrameIcon(i));
        // Six jiffies give 600/6 = 100 ms; 4000 jiffies give 66666, which is kept as 65535.
        const uint64_t interval = uint64_t(source.FrameEntry(i).Jiffies) * 100 / 6;
        FFrames.back()->DelayMilliseconds =
            static_cast<uint16_t>(std::min<uint64_t>(interval, 0xFFFF));
    }
}

void TGIFImage::AssignTo(TBitmap& target) {
    if (TGIFFrame* frame = ShownFrame())
        frame->AssignTo(target);
}

void TGIFImage::AssignTo(TGIFImage& target) const {
    target.Assign(*this);
}

void TGIFImage::AssignTo(TGIFFrame& target) const {
    if (TGIFFrame* frame = ShownFrame())
        target.Assign(*frame);
}

// ---- Writing

void TGIFImage::EncodeAllFrames() {
    for (int i = 0; i < FrameCount(); ++i) {
        // Frames that already carry encoded data keep it. With three frames, progress reads 33, 66
        // and 100.
        if (FFrames[i]->Item().Data.empty())
            FFrames[i]->EncodeBitmap();
        ReportProgress(psRunning, (i + 1) * 100 / FrameCount(), false, TRect{}, "");
    }
}

void TGIFImage::UpdateScreenSize() {
    // The screen is the smallest area from the origin that holds every frame: a 20x30 frame at
    // (10,5) makes it at least 30x35.
    ScreenSize = TSize{0, 0};
    for (const auto& frame : FFrames) {
        ScreenSize.cx = std::max(ScreenSize.cx, frame->Position.x + frame->Item().Width);
        ScreenSize.cy = std::max(ScreenSize.cy, frame->Position.y + frame->Item().Height);
    }
}

String TGIFImage::ImageBytes() {
    if (FFrames.empty())
        RaiseGifError("No GIF Data to write");
    EncodeAllFrames();
    // A comment needs version 2, so the version is raised here before the header is chosen.
    if (FData->Comment.Count() > 0)
        FormatVersion = 2;
    UpdateScreenSize();
    const TGIFData& data = *FData;
    String out = FormatVersion == 2 ? "GIF89a" : "GIF87a";
    PutWord(out, ScreenSize.cx);
    PutWord(out, ScreenSize.cy);
    uint8_t flags = 0;
    if (!data.ColourTable.empty()) {
        // Global-table marker 0x80, ColorCountToBits less one in the next bits, and Bits less one
        // at the bottom: c = 8 and Bits = 8 give 0x80 + 0x70 + 7 = 0xF7.
        int c = ColorCountToBits(static_cast<int>(data.ColourTable.size()));
        flags = static_cast<uint8_t>(0x80 + (c - 1) * 16 + (data.Bits - 1));
    }
    out += static_cast<char>(flags);
    // The background index is its place in the global table, or 0 when it is clNone or not in the
    // table.
    auto background = std::find(data.ColourTable.begin(), data.ColourTable.end(), ScreenBackground);
    bool hasBackground = ScreenBackground != clNone && background != data.ColourTable.end();
    out += static_cast<char>(hasBackground ? background - data.ColourTable.begin() : 0);
    out += static_cast<char>(data.Aspect);
    PutColourTable(out, data.ColourTable);
    // The loop block is written only for two or more frames with looping on, with LoopCount as a
    // little-endian word followed by a zero byte.
    if (LoopEnabled && FrameCount() >= 2) {
        out += String("!\xFF\x0BNETSCAPE2.0\x03\x01", 16);
        PutWord(out, LoopCount);
        out += '\0';
    }
    for (const auto& frame : FFrames) {
        for (const auto& extension : frame->FExtensions)
            PutExtension(out, *extension);
        const TGIFItem& item = frame->Item();
        out += ',';
        PutWord(out, frame->Position.x);
        PutWord(out, frame->Position.y);
        PutWord(out, item.Width);
        PutWord(out, item.Height);
        uint8_t frameFlags = frame->InterlacedRows ? 0x40 : 0;
        // 0x40 marks interlaced rows; a frame with its own table adds 0x80 plus its bit count less
        // one.
        if (frame->OwnColourTable)
            frameFlags |= static_cast<uint8_t>(0x80 + BitsForCount(item.ColourTable.size()) - 1);
        out += static_cast<char>(frameFlags);
        if (frame->OwnColourTable)
            PutColourTable(out, item.ColourTable);
        out += item.Data;
    }
    if (data.Comment.Count() > 0) {
        TExtension comment;
        comment.Lines.Assign(data.Comment);
        PutExtension(out, comment);
    }
    out += ';';
    return out;
}

void TGIFImage::WriteImageStream(TStream& stream, bool withLength) {
    // A failure still reports the end, with its message, before the exception goes on.
    ReportProgress(psStarting, 0, false, TRect{}, "");
    String bytes;
    try {
        bytes = ImageBytes();
    } catch (const Exception& error) {
        ReportProgress(psEnding, 100, false, TRect{}, error.Message());
        throw;
    }
    if (withLength) {
        // A four-byte length in the machine's byte order comes first, which ReadData and the
        // clipboard reader expect.
        uint32_t length = static_cast<uint32_t>(bytes.size());
        stream.WriteBuffer(&length, 4);
    }
    stream.WriteBuffer(bytes.data(), static_cast<int>(bytes.size()));
    ReportProgress(psEnding, 100, false, TRect{}, "");
}

// ---- Streams and files

void TGIFImage::ReadData(TStream& stream) {
    uint32_t length = 0;
    // The length prefix written by WriteData tells LoadGifData how many bytes follow.
    stream.ReadBuffer(&length, 4);
    LoadGifData(length, stream, true);
}

void TGIFImage::WriteData(TStream& stream) {
    WriteImageStream(stream, true);
}

void TGIFImage::LoadFromStream(TStream& stream) {
    // Everything from the current position to the end is taken as GIF data.
    LoadGifData(stream.Size() - stream.Position(), stream, true);
}

void TGIFImage::SaveToStream(TStream& stream) {
    WriteImageStream(stream, false);
}

void TGIFImage::LoadFromFile(const String& fileName) {
    TFileStream stream(fileName, fmOpenRead | fmShareDenyWrite);
    LoadFromStream(stream);
}

// Saving encodes the frames that have no data yet, which the picture keeps: the file holds the
// same picture either way. The name is the caller's choice: a link standing there is refused
// (EWriteRefused), never written through.
void TGIFImage::SaveToProgramFile(const String& fileName) const {
    TMemoryStream stream;
    // Saving encodes frames and may raise FormatVersion, hence the const_cast.
    const_cast<TGIFImage*>(this)->SaveToStream(stream);
    WriteChosenFile(fileName, BytesOf(stream), wpNone);
}

// ---- Clipboard

void TGIFImage::SaveToClipboardFormat(UINT& format, String& data) {
    if (FFrames.empty())
        RaiseGifError("No GIF Data to write");
    TMemoryStream bitmapStream;
    // The first frame's decoded bitmap always goes on the clipboard. The GIF block is added only
    // when every frame is already encoded, and format and data end up holding the last one put.
    FFrames[0]->DecodedBitmap().SaveToStream(bitmapStream);
    format = CF_BITMAP;
    data = BytesOf(bitmapStream);
    Clipboard()->Open();
    SetClipboardData(format, data);
    bool encoded = std::all_of(FFrames.begin(), FFrames.end(),
                               [](const auto& frame) { return !frame->Item().Data.empty(); });
    if (encoded) {
        TMemoryStream gif;
        WriteImageStream(gif, true);
        format = CF_GIF;
        data = BytesOf(gif);
        SetClipboardData(format, data);
    }
    Clipboard()->Close();
}

void TGIFImage::LoadFromClipboardFormat(UINT format, const String& data) {
    String block;
    // A GIF block on the clipboard takes precedence over format and data; a bitmap also there
    // replaces the first frame's decoded bitmap.
    if (GetClipboardData(CF_GIF, block)) {
        TMemoryStream stream = StreamOf(block);
        uint32_t length = 0;
        stream.ReadBuffer(&length, 4);
        LoadGifData(length, stream, false);
        String bitmapBlock;
        if (!FFrames.empty() && GetClipboardData(CF_BITMAP, bitmapBlock)) {
            TMemoryStream bitmapStream = StreamOf(bitmapBlock);
            FFrames[0]->FBitmap = std::make_unique<TBitmap>();
            FFrames[0]->FBitmap->LoadFromStream(bitmapStream);
        }
        return;
    }
    // Otherwise only a bitmap is accepted, and it becomes a one-frame image.
    if (format != CF_BITMAP)
        throw EInvalidGraphic("Unsupported clipboard format");
    TMemoryStream stream = StreamOf(data);
    TBitmap bitmap;
    bitmap.LoadFromStream(stream);
    Assign(bitmap);
}
