#pragma once
// The version word the host checks when it loads the library: the host's release number in the
// upper 16 bits, its plug-in API number in bits 8 to 15, the SDK revision (0) in the low byte.
#include "host_types.h"

#if HOST_RELEASE == 2009
inline constexpr ULONG HostReleaseNumber = 11000, HostApiNumber = 25;
#elif HOST_RELEASE == 2010
inline constexpr ULONG HostReleaseNumber = 12000, HostApiNumber = 33;
#elif HOST_RELEASE == 2011
inline constexpr ULONG HostReleaseNumber = 13000, HostApiNumber = 35;
#elif HOST_RELEASE == 2012
inline constexpr ULONG HostReleaseNumber = 14000, HostApiNumber = 38;
#elif HOST_RELEASE == 2013
inline constexpr ULONG HostReleaseNumber = 15000, HostApiNumber = 40;
#else
#error "HOST_RELEASE must be one of 2009 to 2013"
#endif
inline constexpr ULONG HostSdkRevision = 0;

inline constexpr ULONG LibVersionWord = (HostReleaseNumber << 16) | (HostApiNumber << 8) | HostSdkRevision;
