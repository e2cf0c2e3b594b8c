#include "online/wifiuploaderaccesscode.h"

#include <QRandomGenerator>

namespace {

const char ALPHABET[] = "0123456789abcdefghjkmnpqrstvwxyz";

/// The typed character as the code's alphabet writes it; 0 for a character outside it.
char normalised(QChar typed)
{
    const ushort unicode = typed.toLower().unicode();
    if (unicode > 0x7f)
        return 0;
    const char c = char(unicode);
    if (c == 'o')
        return '0';
    if (c == 'i' || c == 'l')
        return '1';
    for (const char *a = ALPHABET; *a; ++a) {
        if (*a == c)
            return c;
    }
    return 0;
}

} // namespace

QByteArray WifiUploaderAccessCode::generate()
{
    static_assert(sizeof(ALPHABET) == 33, "a base-32 alphabet");
    QByteArray code(Length, '0');
    QRandomGenerator *random = QRandomGenerator::system();
    for (int i = 0; i < Length; ++i)
        code[i] = ALPHABET[random->bounded(32)];
    return code;
}

bool WifiUploaderAccessCode::matches(const QByteArray &code, const QString &typed)
{
    if (code.size() != Length || typed.size() != Length)
        return false;
    // Every character is compared, without an early return.
    unsigned difference = 0;
    for (int i = 0; i < Length; ++i) {
        const char c = normalised(typed.at(i));
        difference |= unsigned(c == 0) | unsigned(uchar(c) ^ uchar(code.at(i)));
    }
    return difference == 0;
}
