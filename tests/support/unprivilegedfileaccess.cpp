#include "support/unprivilegedfileaccess.h"

#include <linux/capability.h>
#include <sys/syscall.h>
#include <unistd.h>

namespace {

constexpr quint32 OVERRIDES = (1u << CAP_DAC_OVERRIDE) | (1u << CAP_DAC_READ_SEARCH);

// The calling thread's capability sets; the raw system calls act on that thread only.
bool readCapabilities(__user_cap_data_struct *data)
{
    __user_cap_header_struct header{_LINUX_CAPABILITY_VERSION_3, 0};
    return syscall(SYS_capget, &header, data) == 0;
}

bool writeCapabilities(__user_cap_data_struct *data)
{
    __user_cap_header_struct header{_LINUX_CAPABILITY_VERSION_3, 0};
    return syscall(SYS_capset, &header, data) == 0;
}

} // namespace

UnprivilegedFileAccess::UnprivilegedFileAccess()
{
    __user_cap_data_struct data[_LINUX_CAPABILITY_U32S_3] = {};
    if (!readCapabilities(data))
        return;
    m_dropped = data[0].effective & OVERRIDES;
    if (m_dropped == 0) {
        m_active = true;
        return;
    }
    data[0].effective &= ~m_dropped;
    m_active = writeCapabilities(data);
    if (!m_active)
        m_dropped = 0;
}

UnprivilegedFileAccess::~UnprivilegedFileAccess()
{
    if (m_dropped == 0)
        return;
    __user_cap_data_struct data[_LINUX_CAPABILITY_U32S_3] = {};
    if (readCapabilities(data)) {
        data[0].effective |= m_dropped;
        writeCapabilities(data);
    }
}
