#include "app/form1.h"

// Filled in by its own change.
void Form1::おまけファイルコピー(const std::string& コピー元ファイル名, const std::string& コピー先ファイル名) { (void)コピー元ファイル名; (void)コピー先ファイル名; Step = 501; }
