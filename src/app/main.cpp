/*
 * Passes the command-line arguments after the program name to RunClient.
 */
#include "app/client.h"

int main(int argc, char** argv) {
    return RunClient({argv + 1, argv + argc});
}
