# Every target of the project is compiled with the same warnings; the tree is kept clean of them.
add_compile_options(-Wall -Wextra)
