#pragma once

/// Whether a rule applies to closed or open ways; themes write "any", "no" and "yes" in the
/// attribute "closed". The renderer tests a closed way as YES and an open way (and every point
/// of interest) as NO. A word outside the list is read as the code 3, which is none of the
/// three.
enum class MFClosedType : int {
    ANY = 0,
    NO = 1,
    YES = 2
};
