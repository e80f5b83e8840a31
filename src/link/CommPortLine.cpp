/*
 * Implements the line settings with POSIX termios. Each setter goes through Update, which reads
 * the descriptor's settings, lets a lambda change one part and writes them back at once (TCSANOW).
 * ApplyBitRate hands rates without a POSIX constant to SetCustomBitRate.
 */
#include "link/CommPortLine.h"

#include <termios.h>

#include <cerrno>

namespace chromalyst::commline {
namespace {

// Reads the settings, lets `change` alter them and writes them back.
template <typename Change>
int Update(int fd, Change change) {
  termios t{};
  if (tcgetattr(fd, &t) != 0) return errno;
  // A nonzero result from `change` is returned as it is and nothing is written, so a refused
  // change leaves the driver's settings untouched.
  const int refused = change(t);
  if (refused != 0) return refused;
  if (tcsetattr(fd, TCSANOW, &t) != 0) return errno;
  return 0;
}

// The standard constant for a rate, or B0 where POSIX has none.
speed_t StandardSpeed(TBaudRate rate) {
  switch (rate) {
    case TBaudRate::cbr110:
      return B110;
    case TBaudRate::cbr300:
      return B300;
    case TBaudRate::cbr600:
      return B600;
    case TBaudRate::cbr1200:
      return B1200;
    case TBaudRate::cbr2400:
      return B2400;
    case TBaudRate::cbr4800:
      return B4800;
    case TBaudRate::cbr9600:
      return B9600;
    case TBaudRate::cbr19200:
      return B19200;
    case TBaudRate::cbr38400:
      return B38400;
    case TBaudRate::cbr57600:
      return B57600;
    case TBaudRate::cbr115200:
      return B115200;
    // Rates with no case here, such as cbr14400, give B0, which ApplyBitRate takes as the sign to
    // use the custom-rate path.
    default:
      return B0;
  }
}

}  // namespace

int MakeRaw(int fd) {
  return Update(fd, [](termios& t) {
    cfmakeraw(&t);
    // With VMIN and VTIME both 0, a read returns at once, with 0 bytes when the driver holds
    // nothing.
    t.c_cc[VMIN] = 0;
    t.c_cc[VTIME] = 0;
    return 0;
  });
}

int ApplyBitRate(int fd, TBaudRate rate) {
  const speed_t speed = StandardSpeed(rate);
  const int result = Update(fd, [speed](termios& t) {
    t.c_cflag |= CLOCAL | CREAD;
    t.c_cflag &= ~static_cast<tcflag_t>(CRTSCTS);
    t.c_iflag &= ~static_cast<tcflag_t>(IXON | IXOFF | IXANY);
    if (speed != B0 && (cfsetispeed(&t, speed) != 0 || cfsetospeed(&t, speed) != 0)) return errno;
    return 0;
  });
  // For a B0 rate the handshake flags are written first, then the rate is set on top. For example,
  // cbr14400 gives B0, so CRTSCTS is cleared before SetCustomBitRate(fd, 14400) runs.
  if (result != 0 || speed != B0) return result;
  return SetCustomBitRate(fd, static_cast<unsigned>(BaudRateValue(rate)));
}

int ApplyParity(int fd, TParity parity) {
  return Update(fd, [parity](termios& t) {
    // Every parity bit is cleared first, so going from mark to even leaves no CMSPAR behind. INPCK
    // stays off, so received parity is not checked.
    t.c_cflag &= ~static_cast<tcflag_t>(PARENB | PARODD | CMSPAR);
    t.c_iflag &= ~static_cast<tcflag_t>(INPCK);
    switch (parity) {
      case TParity::paNone:
        break;
      case TParity::paOdd:
        t.c_cflag |= PARENB | PARODD;
        break;
      case TParity::paEven:
        t.c_cflag |= PARENB;
        break;
      case TParity::paMark:
        t.c_cflag |= PARENB | PARODD | CMSPAR;
        break;
      case TParity::paSpace:
        t.c_cflag |= PARENB | CMSPAR;
        break;
    }
    return 0;
  });
}

int ApplyStopbits(int fd, TStopbits stopbits) {
  return Update(fd, [stopbits](termios& t) {
    // Any value other than sb1_0 sets CSTOPB.
    if (stopbits == TStopbits::sb1_0) {
      t.c_cflag &= ~static_cast<tcflag_t>(CSTOPB);
    } else {
      t.c_cflag |= CSTOPB;
    }
    return 0;
  });
}

int ApplyDatabits(int fd, int databits) {
  tcflag_t size = 0;
  switch (databits) {
    case 5:
      size = CS5;
      break;
    case 6:
      size = CS6;
      break;
    case 7:
      size = CS7;
      break;
    case 8:
      size = CS8;
      break;
    default:
      // An unsupported size returns before Update, so the settings are not even read.
      return EINVAL;
  }
  return Update(fd, [size](termios& t) {
    t.c_cflag = (t.c_cflag & ~static_cast<tcflag_t>(CSIZE)) | size;
    return 0;
  });
}

}  // namespace chromalyst::commline
