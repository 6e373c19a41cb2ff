#pragma once
// The names of the groups on the tag bar's pages, page by page in their order, for the features
// whose commands stand on the bar to put their buttons in (TTagButtons::AddButton). A name is
// unique on the whole bar, so it names its page too; each group is one feature's, so no two
// features share a place and the order they were made in decides nothing.

#include "platform/SysUtils.h"

namespace TagBarGroup {
// The Common page.
inline const String ImageMap = "image map";
inline const String Transforms = "transforms";
inline const String Formatting = "formatting";
inline const String Elements = "elements";
inline const String Coding = "coding";
inline const String Glossary = "glossary";
inline const String Objects = "objects";
// The Layout page.
inline const String Document = "document";
inline const String Body = "body";
inline const String Meta = "meta";
inline const String Blocks = "blocks";
// The Fonts page.
inline const String Headings = "headings";
inline const String Face = "face";
inline const String FontSizes = "font sizes";
inline const String BaseFont = "base font";
inline const String TextStyles = "text styles";
// The Lists page.
inline const String ListBuilder = "list builder";
inline const String Lists = "lists";
// The Tables page.
inline const String TableMaking = "table making";
inline const String TableTags = "table tags";
inline const String Colgroup = "colgroup";
// The Forms page.
inline const String FormFields = "form fields";
inline const String Fieldset = "fieldset";
// The Frames page.
inline const String FrameSets = "frame sets";
inline const String NoFrames = "no frames";
inline const String InlineFrame = "inline frame";
// The Chars page.
inline const String Characters = "characters";
// The Style page.
inline const String StyleWizard = "style wizard";
inline const String StyleTag = "style tag";
// The Scripts page.
inline const String ScriptsMenu = "scripts menu";
inline const String ScriptTags = "script tags";
// The Publish page.
inline const String Stamps = "stamps";
// The Apps and the User pages.
inline const String Applications = "applications";
inline const String UserButtons = "user buttons";
} // namespace TagBarGroup
