-- How many toys are on loan now.
select count(*) from ToyLoan
