// Prints the name of every command the program serves, one a line, in table order:
//   kestrova-command-names
#include <iostream>

#include "commands/command_table.h"

int main() {
    const kestrova::commands::CommandTable table = kestrova::commands::make_command_table();
    for (const auto& entry : table.entries()) std::cout << entry.name << '\n';
    return 0;
}
