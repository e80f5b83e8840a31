// Only the kernel's termios definitions here: <termios.h> must not be seen.
#include <asm/termbits.h>
#include <sys/ioctl.h>

#include <cerrno>

#include "link/CommPortLine.h"

namespace chromalyst::commline {

int SetCustomBitRate(int fd, unsigned bitsPerSecond) {
  struct termios2 t {};
  if (ioctl(fd, TCGETS2, &t) != 0) return errno;
  t.c_cflag &= ~static_cast<tcflag_t>(CBAUD | (CBAUD << IBSHIFT));
  t.c_cflag |= BOTHER | (BOTHER << IBSHIFT);
  t.c_ospeed = bitsPerSecond;
  t.c_ispeed = bitsPerSecond;
  if (ioctl(fd, TCSETS2, &t) != 0) return errno;
  // Drivers round to what their clock can do; one far off did not take it.
  if (ioctl(fd, TCGETS2, &t) != 0) return errno;
  const unsigned got = t.c_ospeed;
  const unsigned diff = got > bitsPerSecond ? got - bitsPerSecond : bitsPerSecond - got;
  return diff * 50 > bitsPerSecond ? EINVAL : 0;
}

unsigned ReadBitRate(int fd) {
  struct termios2 t {};
  if (ioctl(fd, TCGETS2, &t) != 0) return 0;
  return t.c_ospeed;
}

}  // namespace chromalyst::commline
