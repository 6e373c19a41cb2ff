#pragma once
// What the picture units share: the image behind a bitmap and the depth it is kept at, and
// drawing on a canvas.

#include "platform/Graphics.h"

#include <QImage>

#include <functional>

class QPainter;

struct TBitmapImage {
    QImage Image;
    TPixelFormat PixelFormat = pfDevice;
};

// Runs draw with a painter set up from the canvas's pen, brush and font, on whatever the canvas
// draws on; nothing is drawn when it draws on nothing.
void PaintOnCanvas(TCanvas& canvas, const std::function<void(QPainter&)>& draw);
