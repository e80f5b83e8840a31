#pragma once

#include "link/CommPortTypes.h"

// Line settings of an open serial descriptor. Each call reads the driver's
// current settings, changes one part and writes them back, and returns 0 or
// the errno of the call that failed.
namespace chromalyst::commline {

// Raw bytes: no echo, no line editing, no character translation, reads that
// return at once with what the driver holds.
int MakeRaw(int fd);

// The rate of the member. The same write fixes the handshake: no hardware or
// software flow control, modem-control lines ignored for receiving, receiver
// on. 14400, 56000, 128000 and 256000 have no POSIX constant and go through
// the Linux custom-rate interface; a driver that cannot do them refuses.
int ApplyBitRate(int fd, TBaudRate rate);

// Mark and space parity use the Linux stick-parity flag; parity is generated
// but not checked on input.
int ApplyParity(int fd, TParity parity);

// POSIX knows one or two stop bits; the UART sends one and a half when two
// are asked for with five data bits, as the Windows driver does.
int ApplyStopbits(int fd, TStopbits stopbits);

// 5 to 8; any other size is refused with EINVAL.
int ApplyDatabits(int fd, int databits);

// Sets an arbitrary rate (Linux termios2 with BOTHER). Kept in its own unit
// because the kernel's termios header clashes with <termios.h>.
int SetCustomBitRate(int fd, unsigned bitsPerSecond);

// The output rate the driver reports, in bit/s (0 when it cannot be read).
unsigned ReadBitRate(int fd);

}  // namespace chromalyst::commline
