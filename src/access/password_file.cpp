#include "access/password_file.h"

#include "platform/text_file.h"

namespace lec::password_file {

Lines defaultLines() {
    return {textfile::quoted(kDefaultUserPassword), textfile::quoted(kDefaultServicePassword)};
}

}  // namespace lec::password_file
