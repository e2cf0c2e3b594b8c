#pragma once

/// Lets the owner of a display model change the colours of a render theme while the theme
/// is read: every colour that theme parsing reads passes through getColor.
class MFThemeCallback
{
public:
    virtual ~MFThemeCallback() = default;
    /// The ARGB colour to use in place of the theme's ARGB colour.
    virtual int getColor(int color) = 0;
};
