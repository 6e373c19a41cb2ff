#pragma once
// The features of the program's main window. Each maker makes one feature and sets the window's
// pointer to it; the window builds and asks them whatever the order they were made in.

#include <vector>

class THTMLEMainForm;

using TMainFormFeatureMaker = void (*)(THTMLEMainForm& form);

// Every feature's maker, once each.
const std::vector<TMainFormFeatureMaker>& MainFormFeatureMakers();
void MakeMainFormFeatures(THTMLEMainForm& form);
