// The page's lint (make test-page-js): ESLint's recommended rules, and a few more, each for a
// fault the page once invited.
import js from '@eslint/js';
import globals from 'globals';

export default [
  { ignores: ['node_modules/', 'clear_page/'] },
  js.configs.recommended,
  {
    files: ['page/**/*.js'],
    languageOptions: {
      ecmaVersion: 2022,
      sourceType: 'module',
      // wake.js, loaded before page.js, leaves createWaker for it.
      globals: { ...globals.browser, createWaker: 'readonly' },
    },
    rules: {
      // let and const only: a var's function-wide scope is how state leaked between concerns.
      'no-var': 'error',
      // What is never reassigned says so, so that the state that changes stands out.
      'prefer-const': 'error',
      // The module's numbers and the page's strings are never equal by coercion.
      eqeqeq: 'error',
      // A name that hides an outer one (a module's state, an import) reads as that one.
      'no-shadow': 'error',
      // State used before its declaration is a temporal-dead-zone error waiting for a reorder;
      // function declarations are hoisted whole, and helpers below their callers read well.
      'no-use-before-define': ['error', { functions: false }],
      // The module object is reached only through bridge.js, never as a global.
      'no-restricted-globals': ['error', { name: 'Module', message: 'call the module through bridge.js' }],
    },
  },
  {
    files: ['wake.js'],
    languageOptions: { ecmaVersion: 2022, sourceType: 'script', globals: globals.browser },
    // It is a classic script whose one function is what it leaves for the pages.
    rules: { 'no-unused-vars': ['error', { vars: 'local' }] },
  },
  {
    files: ['eslint.config.js'],
    languageOptions: { ecmaVersion: 2022, sourceType: 'module' },
  },
];
