#ifndef TESSARO_CONSOLE_INTERRUPT_H
#define TESSARO_CONSOLE_INTERRUPT_H

namespace tessaro_ns {
namespace Console {

// Status of a run ended by Ctrl-C, as a shell reports it on every platform.
enum { EXIT_INTERRUPTED = 130 };

// Makes Ctrl-C end the tool at once with EXIT_INTERRUPTED, whatever its
// threads are doing. Every line a command has written by then stays
// written: commands write their files a whole line per call; a record
// being replaced keeps its old content and its temporary file is removed.
void setupInterruptExit();

}  // namespace Console
}  // namespace tessaro_ns

#endif
