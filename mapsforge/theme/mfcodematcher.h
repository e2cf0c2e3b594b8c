#pragma once

#include <QSharedPointer>

/// Base of the element and closed matchers that accept exactly one code: NODE or WAY, YES or
/// NO. Derived is the concrete matcher (which befriends this base for its constructor),
/// Interface its matcher interface.
///
/// Each concrete matcher exists once per process: getInstance makes it on first use (a
/// function-local static, safe on every thread) and it lives until exit.
template<typename Derived, typename Interface, typename Code, Code accepted, int kindCode>
class MFCodeMatcher : public Interface
{
public:
    /// The one matcher of this class.
    static QSharedPointer<Derived> getInstance()
    {
        static const QSharedPointer<Derived> instance(new Derived);
        return instance;
    }

    /// Whether other accepts the one code this matcher accepts.
    bool isSubsumedBy(const QSharedPointer<Interface> &other) const override { return other->matches(accepted); }
    bool matches(Code code) const override { return code == accepted; }

protected:
    MFCodeMatcher() { Interface::kind = kindCode; }
};
