/*
 * Keeps a font as named values under a settings key, and supplies the editors' default font and
 * the styles they use. Reading starts from the font's own name, size and colour and overwrites
 * only the values the key holds. The three style flags are rebuilt from booleans, so strike-out
 * never comes back from the registry.
 */
#include "editor/FontSettings.h"

#include <utility>

void ReadFontSettings(const TSettingsKey& key, TFont& font) {
    String name = font.Name();
    int size = font.Size();
    TColor colour = font.Color();
    key.Read("FontName", name);
    key.Read("FontSize", size);
    key.Read("FontColour", colour);
    // Unlike name, size and colour, a style whose value is missing or false ends up off rather
    // than keeping the font's own.
    TFontStyles style;
    for (auto [valueName, flag] :
         {std::pair{"FontStyleBold", fsBold}, std::pair{"FontStyleItalic", fsItalic},
          std::pair{"FontStyleUnderline", fsUnderline}}) {
        bool on = false;
        if (key.Read(valueName, on) && on)
            style << flag;
    }
    font.SetName(name);
    font.SetSize(size);
    font.SetColor(colour);
    font.SetStyle(style);
}

void WriteFontSettings(const TSettingsKey& key, const TFont& font) {
    key.WriteString("FontName", font.Name());
    key.WriteInteger("FontSize", font.Size());
    // Colour is stored as an integer and read back into a TColor.
    key.WriteInteger("FontColour", static_cast<int>(font.Color()));
    key.WriteBool("FontStyleBold", font.Style().Contains(fsBold));
    key.WriteBool("FontStyleItalic", font.Style().Contains(fsItalic));
    key.WriteBool("FontStyleUnderline", font.Style().Contains(fsUnderline));
}

TFont DefaultEditorFont() {
    TFont font;
    font.SetName(DefaultFontName);
    font.SetSize(10);
    font.SetStyle({});
    font.SetColor(clBlack);
    return font;
}

void GiveDefaultPlainFont(TFont& font) {
    TFont plain = DefaultEditorFont();
    font.SetName(plain.Name());
    font.SetSize(plain.Size());
    // Colour is left as it was, unlike DefaultEditorFont, which sets it to black.
    font.SetStyle({});
}

TFontStyles TagStyleBits(TFontStyles style) {
    return style & TFontStyles{fsBold, fsItalic, fsUnderline};
}
