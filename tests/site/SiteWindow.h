#pragma once
// A main window of the site features, which reach each other: the file pane, the report pane,
// the site analyser and Global Replace, with what they reach in turn.

#include "editor/Documents.h"
#include "editor/EditCommands.h"
#include "editor/ElementNavigation.h"
#include "editor/FeatureWindow.h"
#include "editor/FindReplace.h"
#include "editor/TagColouring.h"
#include "editor/Templates.h"
#include "editor/TextTransforms.h"
#include "site/FilePane.h"
#include "site/GlobalFindReplace.h"
#include "site/ReportPane.h"
#include "site/SiteAnalysing.h"
#include "tags/TagInsertion.h"

#include <memory>
#include <vector>

namespace MainWindowSupport {

// The file pane opens files into the documents (whose pages the tag colouring colours, asking
// element navigation where the caret is; its buttons follow the edit commands' Paste) and binds
// an item of tag insertion; it closes the report pane before opening, which reaches the site
// analyser, the templates and Global Replace; Global Replace shares find and replace's dialog,
// which rewrites through the text transforms. The test's own features come after these.
inline std::unique_ptr<THTMLEMainForm> MakeSiteWindow(std::vector<TFeatureMake> more = {}) {
    std::vector<TFeatureMake> features = {
        Feature(&THTMLEMainForm::Documents),         Feature(&THTMLEMainForm::Templates),
        Feature(&THTMLEMainForm::EditCommands),      Feature(&THTMLEMainForm::TextTransforms),
        Feature(&THTMLEMainForm::ElementNavigation), Feature(&THTMLEMainForm::FindReplace),
        Feature(&THTMLEMainForm::TagColouring),      Feature(&THTMLEMainForm::TagInsertion),
        Feature(&THTMLEMainForm::FilePane),          Feature(&THTMLEMainForm::ReportPane),
        Feature(&THTMLEMainForm::SiteAnalyser),      Feature(&THTMLEMainForm::GlobalFindReplace)};
    features.insert(features.end(), more.begin(), more.end());
    return MakeWindowWith(std::move(features));
}

} // namespace MainWindowSupport
