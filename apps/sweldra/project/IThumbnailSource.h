#pragma once

#include <QImage>

// Renders the current view for the project's thumbnail.
class IThumbnailSource
{
public:
    virtual ~IThumbnailSource() = default;
    // A null image when there is nothing to show.
    virtual QImage renderThumbnail(int width, int height) = 0;
};
