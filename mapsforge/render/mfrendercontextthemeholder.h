#pragma once

#include <QSharedPointer>

class MFRenderContextTheme;

/// What a renderer job carries of the theme of its rendering set-up: something that answers
/// the theme for a render context, reading it on first use. The theme stage's holder
/// implements it; jobs compare holders by identity.
class MFRenderContextThemeHolder
{
public:
    virtual ~MFRenderContextThemeHolder() = default;

    /// The theme, read on the calling thread when there is none yet; null while there is no
    /// theme to be had.
    virtual QSharedPointer<MFRenderContextTheme> getContextTheme() = 0;
};
