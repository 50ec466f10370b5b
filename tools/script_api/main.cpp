// Writes the reference of the scripts' API, made from the bind step, to the file given or to the standard output.
#include <fstream>
#include <iostream>

#include "script/api_reference.h"

int main(int argc, char** argv) {
    if (argc > 2) {
        std::cerr << "usage: mirel-script-api [FILE]\n";
        return 2;
    }
    const std::string text = ApiReference::Markdown();
    if (argc == 1) {
        std::cout << text;
        return 0;
    }
    std::ofstream file(argv[1], std::ios::binary);
    file << text;
    if (!file.flush()) {
        std::cerr << "mirel-script-api: cannot write " << argv[1] << "\n";
        return 2;
    }
    return 0;
}
