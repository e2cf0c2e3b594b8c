#pragma once

#include <QString>
#include <QStringView>
#include <QtGlobal>

#include <vector>

/// Every number a render theme gives, read through one table of accepted ranges.
///
/// Themes come from anyone (style archives, map packages, action files), and a number the
/// renderer takes as it stands can make one tile run for ever or allocate without end. So each
/// number attribute of each theme element has one row in the table of mfthemenumbers.cpp, the
/// one place to audit: how its text is read, the range it is accepted in, and what becomes of a
/// number outside it, either clamped to the nearest end of the range or the whole instruction
/// left out of the theme. Inside the range the theme's number is used unchanged, so what
/// well-formed themes draw does not change.
///
/// Reading a text (read): text that is no number of the row's kind gives 0 without a message;
/// a number that is not finite (or beyond the range of float) is refused and the caller's
/// value for refused numbers (the attribute's default) is answered; a negative number of an
/// attribute the format asks to be non-negative, yet inside the range, is warned about and
/// kept; a number outside the range is clamped or drops the instruction, as its row says.
///
/// Warnings: each cause (one attribute of one kind of element, given a number that is not a
/// number, infinite, negative where it should not be, below or above its range) is logged once
/// for each theme while the theme parser's warning log lives on the calling thread (see
/// MFXmlUtils::WarningLog), and every time without one. The texts are the format's own:
/// "Attribute '<name>' must be a finite number: <text>", "Attribute '<name>' must not be
/// negative: <number>", "Attribute '<name>' must not be < <min>", "Attribute '<name>' must not
/// be > <max>", and "Attribute '<name>' must lie within <min> and <max>, the instruction is left
/// out: <number>".
///
/// The table is constant and the readers keep no state of their own: any thread may read.
class MFThemeNumbers
{
public:
    /// How the text of an attribute is read.
    enum class Kind : quint8 {
        /// A decimal floating-point number.
        Float,
        /// A decimal integer; one beyond int reads as no number.
        Integer,
        /// A decimal integer kept in 16 bits (the low 16 bits, with their sign).
        Short,
        /// The low 8 bits of an unsigned decimal integer; a negative one reads as no number.
        Byte,
    };
    /// What becomes of a number outside the accepted range.
    enum class Outside : quint8 {
        /// The nearest end of the range is used.
        Clamp,
        /// The instruction holding the attribute is left out of the theme.
        DropInstruction,
    };
    /// One row of the table.
    struct Range {
        /// The elements that have the attribute, separated by spaces.
        const char *elements;
        const char *attribute;
        Kind kind;
        double min;
        double max;
        Outside outside;
        /// A negative number inside the range is warned about (the format asks for none) and
        /// kept.
        bool negativeWarned;
    };

    /// Every row, in the order of the table.
    static const std::vector<Range> &table();
    /// The row of the attribute of the element; null when the table does not know it.
    static const Range *find(QStringView element, QStringView attribute);

    /// The text of the element's attribute read through its row, as described above, with the
    /// warnings. refused is answered for a number that is not finite and for one that drops the
    /// instruction; dropInstruction (when given) is set when it does, and left as it is
    /// otherwise. An attribute the table does not know is read as a float of any finite value.
    static double read(QStringView element, QStringView attribute, const QString &text, double refused = 0,
                       bool *dropInstruction = nullptr);
    /// A number already read, brought into the row's range as read brings it (the warnings of a
    /// clamp or a drop included); for the entries of a list such as "stroke-dasharray".
    static double bound(QStringView element, QStringView attribute, double value, bool *dropInstruction = nullptr);
    /// Logs the text once per cause and theme: the key names the cause (the element, the
    /// attribute and why), the text is what is logged. For warnings about theme numbers that
    /// are not made by read, so that they follow the same rule.
    static void warnOnce(const QString &key, const QString &text);
};
