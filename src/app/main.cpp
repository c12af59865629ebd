#include "platform/Log.h"

#include <cstdio>

int main(int argc, char** argv)
{
    std::printf("{\"frames\":0}\n");
    return 0;
}
