#pragma once

/// The helper before it has a meta-object.
class Helper
{
public:
    int run() { return 0; }
};
