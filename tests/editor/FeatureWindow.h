#pragma once
// A main window made with only the features a test needs, so that a feature's tests do not
// depend on features they do not use.

#include "editor/CorvaletForm.h"

#include <functional>
#include <memory>
#include <vector>

namespace MainWindowSupport {

using TFeatureMake = std::function<void(THTMLEMainForm&)>;

// The feature as the start-up makes it, with the window's pointer to it set.
template <class TFeature> TFeatureMake Feature(TFeature* THTMLEMainForm::*pointer) {
    return [pointer](THTMLEMainForm& form) {
        form.*pointer = form.AddFeature(std::make_unique<TFeature>(form));
    };
}

// A feature that the window holds no pointer to.
template <class TFeature> TFeatureMake Feature() {
    return [](THTMLEMainForm& form) { form.AddFeature(std::make_unique<TFeature>(form)); };
}

// The window of these features only, made in the order given.
inline std::unique_ptr<THTMLEMainForm> MakeWindowWith(std::vector<TFeatureMake> features) {
    THTMLEMainForm::SetFeatureMaker([features = std::move(features)](THTMLEMainForm& form) {
        for (const TFeatureMake& make : features)
            make(form);
    });
    return std::make_unique<THTMLEMainForm>(nullptr);
}

} // namespace MainWindowSupport
